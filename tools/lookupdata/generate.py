#!/usr/bin/env python3
"""Writes src/lookup/data/readings.tsv: every reading of each character the
program can write, the characters ordered by how often they are used.

Run by hand from the repository root when the sources change:

    python3 tools/lookupdata/generate.py

Like tools/strokedata/generate.py (whose helpers it reuses) it needs python3,
npm, node and the network for npm; the packages are fetched at pinned
versions with `npm pack --ignore-scripts`, checked against their pinned sha512
integrity, and nothing is installed:

  - pinyin-pro 3.29.4 (MIT): every reading of a character
    (`pinyin(c, {multiple: true, type: 'array'})`), tone marks on the vowel,
    ü kept as ü, the neutral tone unmarked;
  - @pinyin-pro/data 1.3.1 (ISC, as its package.json declares; it ships no
    licence file): json/complete.json, about 350,000 words with their reading
    and frequency. A character's frequency is the sum of the frequencies of
    all words that contain it (counted once per occurrence).

Characters: those of the program's stroke data (src/strokes/data/strokes.bin,
read through its index), i.e. GB2312 level 1 and the lesson characters.

Layout of readings.tsv: UTF-8, LF line ends. Lines starting with "#" are the
stamp (sources, versions, the command that made it). Then one line per
character, the most frequent first (ties in code-point order):

    character TAB reading[ SPACE reading ...]

Readings are lower-case NFC pinyin with tone marks, the most common first, no
reading twice. The hand corrections in overrides.tsv next to this script are
applied last: a line `character TAB readings` replaces that character's
readings.
"""

import json
import struct
import sys
import tarfile
import tempfile
import unicodedata
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "strokedata"))
import generate as strokedata  # noqa: E402

PACKAGES = {
    "pinyin-pro": strokedata.PACKAGES["pinyin-pro"],
    "@pinyin-pro/data": (
        "1.3.1",
        "sha512-7SLDd8Q31U8lvZ6BtRFaZrTfQ4p01g+q/VFqpMRG0dAAsuBKMl59pAOsbLsRL2m3+SgW0zzztrQyAtHSvijMIQ==",
        "ISC",
    ),
}
ROOT = HERE.parents[1]
STROKES = ROOT / "src/strokes/data/strokes.bin"
OUT = ROOT / "src/lookup/data/readings.tsv"
OVERRIDES = HERE / "overrides.tsv"
COMMAND = "python3 tools/lookupdata/generate.py"

READINGS_SCRIPT = """
const { pinyin } = require(process.argv[2]);
const chars = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const out = {};
for (const c of chars) out[c] = pinyin(c, { multiple: true, type: 'array' });
process.stdout.write(JSON.stringify(out));
"""


def stroke_characters():
    data = STROKES.read_bytes()
    if data[:4] != b"TVSD":
        strokedata.fail(f"{STROKES}: not stroke data")
    count, index = struct.unpack_from("<II", data, 8)
    return [chr(struct.unpack_from("<I", data, index + 8 * i)[0]) for i in range(count)]


def all_readings(tarball, chars, workdir):
    with tarfile.open(tarball) as archive:
        library = strokedata.member_text(archive, "dist/index.js")
    (workdir / "pinyin-pro.js").write_text(library, encoding="utf-8")
    (workdir / "readings.js").write_text(READINGS_SCRIPT, encoding="utf-8")
    result = strokedata.subprocess.run(
        ["node", str(workdir / "readings.js"), str(workdir / "pinyin-pro.js")],
        input=json.dumps(chars), check=False, capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0:
        strokedata.fail(f"node failed:\n{result.stderr}")
    raw = json.loads(result.stdout)
    readings = {}
    for c in chars:
        seen = []
        for r in raw.get(c, []):
            r = unicodedata.normalize("NFC", r)
            if strokedata.READING.fullmatch(r) and r not in seen:
                seen.append(r)
        readings[c] = seen
    return readings


def frequencies(tarball, chars):
    with tarfile.open(tarball) as archive:
        words = json.loads(strokedata.member_text(archive, "json/complete.json"))
    wanted = set(chars)
    freq = dict.fromkeys(chars, 0.0)
    for word, (_, f) in words.items():
        for c in word:
            if c in wanted:
                freq[c] += f
    return freq


def overrides():
    result = {}
    if OVERRIDES.exists():
        for line in OVERRIDES.read_text(encoding="utf-8").splitlines():
            if line and not line.startswith("#"):
                c, readings = line.split("\t")
                result[c] = readings.split()
    return result


def main():
    strokedata.PACKAGES.update(PACKAGES)
    chars = stroke_characters()
    with tempfile.TemporaryDirectory() as tmp:
        workdir = Path(tmp)
        readings = all_readings(strokedata.fetch("pinyin-pro", workdir), chars, workdir)
        freq = frequencies(strokedata.fetch("@pinyin-pro/data", workdir), chars)
    readings.update(overrides())
    missing = [c for c in chars if not readings[c]]
    if missing:
        strokedata.fail(f"no reading for {''.join(missing)}")
    order = sorted(chars, key=lambda c: (-freq[c], ord(c)))
    lines = [
        f"# Every reading of {len(chars)} characters, the most frequent character first.",
        f"# Readings: pinyin-pro@{PACKAGES['pinyin-pro'][0]} (MIT); frequency: words of "
        f"@pinyin-pro/data@{PACKAGES['@pinyin-pro/data'][0]} (ISC) json/complete.json.",
        f"# Hand corrections: tools/lookupdata/overrides.tsv. Regenerate with: {COMMAND}",
    ]
    lines += [f"{c}\t{' '.join(readings[c])}" for c in order]
    tmp = OUT.with_suffix(".tmp")
    tmp.write_text("\n".join(lines) + "\n", encoding="utf-8")
    tmp.replace(OUT)
    print(f"{OUT.relative_to(ROOT)}: {len(chars)} characters", file=sys.stderr)


if __name__ == "__main__":
    main()

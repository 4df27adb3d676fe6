#!/usr/bin/env python3
"""Writes src/strokes/data/strokes.bin, the stroke data and default readings
that the program embeds.

Run by hand from the repository root when the sources change:

    python3 tools/strokedata/generate.py

It needs python3 (3.9 or later), npm and node, and the network for npm. The
two npm packages below are fetched at pinned versions with `npm pack
--ignore-scripts` into a temporary folder, their tarballs are checked against
the pinned sha512 integrity, and nothing is installed:

  - hanzi-writer-data 2.0.1 (Arphic Public License): per character, the
    outline of each stroke as an SVG path and its median, the pen's path from
    the stroke's start to its end. Derived from Make Me a Hanzi, whose
    coordinates fit the AR PL KaitiM GB face: em 1024, y up, baseline at 0,
    ascender at 900.
  - pinyin-pro 3.29.4 (MIT): the default reading of each character, with tone
    marks, ü kept as ü, the neutral tone unmarked.

Characters kept: every character of the 57 lessons (read from
src/lessons/LessonCatalogue.cpp), 圆, and the 3,755 characters of GB2312
level 1 (rows 16-55), listed by decoding every byte pair of those rows with
Python's own 'gb2312' codec. A character the data lacks is reported and left
out; a lesson character missing is an error.

The type of every stroke (横, 竖, 横折钩 ...) comes from a third package,
  - cnchar-order 3.2.6 (MIT): a stroke-type sequence for each character,
checked stroke by stroke against the shape of the stroke data's medians (see
stroketypes.py next to this script, which also holds the table of types and
the rules that name a stroke otherwise than the source). A character whose
sequence has another stroke count than the stroke data is an error. The same
sequences are the second source for the writing order: where the data's
order disagrees with them, overrides.json next to this script must decide
(reorder, or keep, with the reason), and the script applies it. It writes
docs/stroke-names.md and docs/stroke-order.md, the tables of what it changed.

Next to the data file it writes ARPHICPL.TXT (copied from the package, as the
licence asks), LICENSE-pinyin-pro.txt and NOTES (source, versions, integrity,
what was changed and when). The date in NOTES changes only when the data does,
so a rerun on the same sources leaves every file as it was.

File layout of strokes.bin, format version 1. All integers little-endian.

  Header, 32 bytes
    0   4  magic "TVSD"
    4   2  format version (1)
    6   2  flags; bit 0: every stroke starts with a stroke-type byte (see
           below); this script always sets it. Other bits are 0; a reader
           rejects a file with an unknown bit set.
    8   4  N, the number of characters
    12  4  offset of the index (from the start of the file)
    16  4  offset of the record block
    20  4  size of the record block in bytes
    24  4  offset of the stamp
    28  4  size of the stamp in bytes

  Index, N entries of 8 bytes, code points strictly ascending
    0   4  code point
    4   4  offset of the character's record within the record block; offsets
           ascend, and a record ends where the next one starts (the last one
           at the end of the block)

  Stamp: UTF-8 text naming the sources, their versions and integrity, and the
  command that regenerates the file.

  Record of one character (inside the record block). "varint" is unsigned
  LEB128 of at most 5 bytes for a value below 2^32; "zigzag" is a varint
  holding a signed value v as (v << 1) ^ (v >> 31).
    varint  R, byte length of the default reading
    R bytes the reading, UTF-8 (NFC), e.g. "shān"; R = 0 when there is none
    varint  S, the number of strokes, in writing order
    S strokes:
      1 byte   stroke type, only when flag bit 0 is set: 0 = not given, or
               a code 1..32 of the table TYPES in stroketypes.py (1 横,
               2 竖, 3 撇, 4 点 ... 32 横折折折); a reader rejects a record
               with a code it does not know
      varint   K, the number of path commands of the outline
      ceil(K/2) bytes: the commands, two per byte, the first in the low
               nibble: 0 M (move), 1 L (line), 2 Q (quadratic), 3 C (cubic),
               4 Z (close); unused high nibble of an odd count is 0. The
               first command is M.
      the points of the commands in order (M 1, L 1, Q 2, C 3, Z 0), each as
               zigzag dx, zigzag dy from the previous point of this outline,
               the first from (0, 0)
      varint   P, the number of median points
      P points, zigzag dx, zigzag dy, the first from (0, 0)
    A record ends exactly after its last stroke. Coordinates lie within
    -32768..32767.

Coordinates are the data's own integers. hanzi-writer-data gives eleven
median coordinates of ten GB2312 level-1 characters in halves or quarters
(巍 懂 撑 橇 犁 臻 菌 萎 藩 魏); those are rounded to the nearest integer
(halves away from zero), a shift of at most half a unit, an eighth of a pixel
at 200 points. Outlines are all integers.
"""

import base64
import hashlib
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import unicodedata
from datetime import date
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import stroketypes  # noqa: E402

PACKAGES = {
    "hanzi-writer-data": (
        "2.0.1",
        "sha512-nbQwM+MaryGoq7pBMIZLCd3lFq03nXuJuwku1+6UbjL58uU+9OULVcMkoNvNuJSoIV7f1bbPRfD4D/LQa5S7qg==",
        "Arphic Public License",
    ),
    "pinyin-pro": (
        "3.29.4",
        "sha512-SPXpDT2cHEy+d26V1RXYMlVzXN42hotFAak1fzyWPi4o2dKXb61UqD4pzxDJHwk6gbv8vQ6EfErd+hYX0Qhzug==",
        "MIT",
    ),
    "cnchar-order": (
        "3.2.6",
        "sha512-xeW1MnQk9GLW9rOvgTtBLl9amyJ0MBKAuXGgbiAwC/n1MRLoxW4ZnjPL+isVsi0rV3QXlbiDQQKAnL6TsJNLhA==",
        "MIT",
    ),
}

ROOT = Path(__file__).resolve().parents[2]
CATALOGUE = ROOT / "src/lessons/LessonCatalogue.cpp"
OUT_DIR = ROOT / "src/strokes/data"
DATA_FILE = OUT_DIR / "strokes.bin"
NOTES_FILE = OUT_DIR / "NOTES"
OVERRIDES_FILE = Path(__file__).resolve().parent / "overrides.json"
NAMES_TABLE = ROOT / "docs/stroke-names.md"
ORDER_TABLE = ROOT / "docs/stroke-order.md"
COMMAND = "python3 tools/strokedata/generate.py"
EXTRA_CHARACTERS = "圆"  # shown on a tile

MAGIC = b"TVSD"
VERSION = 1
FLAG_STROKE_TYPES = 0x0001
HEADER_SIZE = 32
COMMAND_CODES = {"M": 0, "L": 1, "Q": 2, "C": 3, "Z": 4}
COMMAND_POINTS = {"M": 1, "L": 1, "Q": 2, "C": 3, "Z": 0}
COORDINATE_RANGE = range(-32768, 32768)


def fail(message):
    print(f"generate.py: error: {message}", file=sys.stderr)
    sys.exit(1)


def fetch(name, workdir):
    """Fetches the pinned tarball with npm and checks its integrity."""
    version, integrity, _ = PACKAGES[name]
    result = subprocess.run(
        ["npm", "pack", "--ignore-scripts", "--json", "--pack-destination", str(workdir),
         f"{name}@{version}"],
        check=False, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"npm pack {name}@{version} failed:\n{result.stderr}")
    filename = json.loads(result.stdout)[0]["filename"]
    tarball = workdir / filename
    digest = base64.b64encode(hashlib.sha512(tarball.read_bytes()).digest()).decode()
    if f"sha512-{digest}" != integrity:
        fail(f"{filename}: integrity sha512-{digest} differs from the pinned {integrity}")
    return tarball


def member_bytes(archive, name):
    member = archive.extractfile(f"package/{name}")
    if member is None:
        raise KeyError(name)
    return member.read()


def member_text(archive, name):
    return member_bytes(archive, name).decode("utf-8")


def lesson_characters():
    text = CATALOGUE.read_text(encoding="utf-8")
    rows = re.findall(r'\{u"([^"]*)"_s,\s*u"([^"]*)"_s\}', text)
    if len(rows) != 57:
        fail(f"{CATALOGUE}: found {len(rows)} lessons instead of 57")
    return [c for _, chars in rows for c in chars]


def gb2312_level1():
    chars = []
    for row in range(0xB0, 0xD8):  # rows 16..55
        for cell in range(0xA1, 0xFF):
            try:
                chars.append(bytes([row, cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the five empty cells at the end of row 55
    if len(chars) != 3755:
        fail(f"the gb2312 codec gave {len(chars)} level-1 characters instead of 3755")
    return chars


def varint(value):
    assert 0 <= value < 1 << 32
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def zigzag(value):
    assert -65535 <= value <= 65535  # a difference of two coordinates
    return varint(((value << 1) ^ (value >> 31)) & 0xFFFFFFFF)


def coordinate(text, counter):
    value = float(text)
    if value != int(value):
        counter.append(value)
        value = math.floor(abs(value) + 0.5) * (1 if value >= 0 else -1)
    value = int(value)
    if value not in COORDINATE_RANGE:
        fail(f"coordinate {text} out of range")
    return value


def encode_points(points):
    out = bytearray()
    px, py = 0, 0
    for x, y in points:
        out += zigzag(x - px) + zigzag(y - py)
        px, py = x, y
    return bytes(out)


TOKEN = re.compile(r"[MLQCZ]|-?\d+(?:\.\d+)?")


def encode_outline(path, rounded):
    if TOKEN.sub("", path).strip(" ,\t\n"):
        fail(f"unexpected text in path {path[:60]}")
    tokens = TOKEN.findall(path)
    commands, points = [], []
    i = 0
    while i < len(tokens):
        command = tokens[i]
        if command not in COMMAND_CODES:
            fail(f"expected a command in path {path[:60]}")
        i += 1
        commands.append(command)
        for _ in range(COMMAND_POINTS[command]):
            points.append((coordinate(tokens[i], rounded), coordinate(tokens[i + 1], rounded)))
            i += 2
    if not commands or commands[0] != "M":
        fail(f"path does not start with M: {path[:60]}")
    packed = bytearray()
    for k in range(0, len(commands), 2):
        low = COMMAND_CODES[commands[k]]
        high = COMMAND_CODES[commands[k + 1]] if k + 1 < len(commands) else 0
        packed.append(low | high << 4)
    return varint(len(commands)) + bytes(packed) + encode_points(points)


def encode_record(entry, reading, types, rounded):
    strokes, medians = entry["strokes"], entry["medians"]
    if len(strokes) != len(medians) or len(types) != len(strokes) or not strokes:
        fail("strokes, medians and types do not match")
    out = bytearray()
    reading_bytes = reading.encode("utf-8")
    out += varint(len(reading_bytes)) + reading_bytes
    out += varint(len(strokes))
    for path, median, kind in zip(strokes, medians, types):
        out.append(kind)
        out += encode_outline(path, rounded)
        points = [(coordinate(str(x), rounded), coordinate(str(y), rounded)) for x, y in median]
        out += varint(len(points)) + encode_points(points)
    return bytes(out)


READING = re.compile(r"[a-zāáǎàēéěèīíǐìōóǒòūúǔùüǖǘǚǜ]+")

READINGS_SCRIPT = """
const { pinyin } = require(process.argv[2]);
const chars = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const out = {};
for (const c of chars) out[c] = pinyin(c);
process.stdout.write(JSON.stringify(out));
"""


def default_readings(tarball, chars, workdir):
    with tarfile.open(tarball) as archive:
        library = member_text(archive, "dist/index.js")
        licence = member_bytes(archive, "LICENSE")
    (workdir / "pinyin-pro.js").write_text(library, encoding="utf-8")
    (workdir / "readings.js").write_text(READINGS_SCRIPT, encoding="utf-8")
    result = subprocess.run(
        ["node", str(workdir / "readings.js"), str(workdir / "pinyin-pro.js")],
        input=json.dumps(chars), check=False, capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0:
        fail(f"node failed:\n{result.stderr}")
    raw = json.loads(result.stdout)
    readings = {}
    for c in chars:
        reading = unicodedata.normalize("NFC", raw.get(c, ""))
        readings[c] = reading if READING.fullmatch(reading) else ""
    return readings, licence


JSON_IN_SCRIPT = re.compile(r"JSON\.parse\('([^'\\]*)'\)")


def cnchar_orders(tarball):
    """cnchar-order's stroke-type letters of each character, with its table
    of letters checked against ours."""
    with tarfile.open(tarball) as archive:
        script = member_text(archive, "cnchar.order.min.js")
        licence = member_bytes(archive, "LICENSE")
    orders, letters = None, None
    for text in JSON_IN_SCRIPT.findall(script):
        value = json.loads(text)
        if all(isinstance(v, dict) and "name" in v for v in value.values()):
            letters = value
        elif all(isinstance(v, str) for v in value.values()):
            orders = value
    if orders is None or letters is None:
        fail("cnchar.order.min.js: stroke orders or letter table not found")
    theirs = {letter: entry["name"] for letter, entry in letters.items()}
    ours = {letter: name for letter, (name, _) in stroketypes.LETTERS.items()}
    if theirs != ours:
        fail(f"cnchar-order's letter table differs from ours: {theirs}")
    return orders, licence


def build(records, stamp):
    index = bytearray()
    block = bytearray()
    for code_point, record in records:
        index += struct.pack("<II", code_point, len(block))
        block += record
    stamp_bytes = stamp.encode("utf-8")
    index_offset = HEADER_SIZE
    block_offset = index_offset + len(index)
    stamp_offset = block_offset + len(block)
    header = MAGIC + struct.pack("<HHIIIIII", VERSION, FLAG_STROKE_TYPES, len(records), index_offset,
                                 block_offset, len(block), stamp_offset, len(stamp_bytes))
    assert len(header) == HEADER_SIZE
    return bytes(header + index + block + stamp_bytes)


def main():
    for tool in ("npm", "node"):
        if shutil.which(tool) is None:
            fail(f"{tool} is not installed")

    lessons = lesson_characters()
    wanted = sorted(set(lessons) | set(EXTRA_CHARACTERS) | set(gb2312_level1()))

    with tempfile.TemporaryDirectory(prefix="strokedata-") as tmp:
        workdir = Path(tmp)
        data_tarball = fetch("hanzi-writer-data", workdir)
        readings_tarball = fetch("pinyin-pro", workdir)
        orders, cnchar_licence = cnchar_orders(fetch("cnchar-order", workdir))

        entries, missing = {}, []
        with tarfile.open(data_tarball) as archive:
            arphic_licence = member_bytes(archive, "ARPHICPL.TXT")
            for c in wanted:
                try:
                    entries[c] = json.loads(member_text(archive, f"{c}.json"))
                except KeyError:
                    missing.append(c)
        readings, pinyin_licence = default_readings(readings_tarball, sorted(entries), workdir)

    missing_lessons = [c for c in missing if c in lessons or c in EXTRA_CHARACTERS]
    if missing_lessons:
        fail(f"no stroke data for lesson characters: {''.join(missing_lessons)}")
    if missing:
        print(f"no stroke data for {len(missing)} characters: {''.join(missing)}")
    no_reading = [c for c in entries if not readings[c]]
    if no_reading:
        print(f"no reading for {len(no_reading)} characters: {''.join(no_reading)}")

    overrides = json.loads(OVERRIDES_FILE.read_text(encoding="utf-8"))
    for c, fix in overrides["order"].items():
        order = fix["order"]
        if c not in entries or sorted(order) != list(range(1, len(entries[c]["strokes"]) + 1)):
            fail(f"{OVERRIDES_FILE.name}: the order of {c} is not a reordering of its strokes")
        entries[c]["original"] = {key: entries[c][key] for key in ("strokes", "medians")}
        for key in ("strokes", "medians"):
            entries[c][key] = [entries[c][key][k - 1] for k in order]

    tally = stroketypes.Tally()
    types = {}
    for c in sorted(entries, key=ord):
        if c not in orders:
            fail(f"cnchar-order has no strokes for {c}")
        by_hand = {int(k): tuple(v) for k, v in overrides["types"].get(c, {}).items()}
        try:
            types[c] = stroketypes.stroke_types(c, orders[c], entries[c]["medians"], entries[c]["strokes"],
                                                tally, by_hand)
        except ValueError as error:
            fail(str(error))
    print(f"stroke types: {tally.summary()}")

    # The writing order against cnchar-order's: every disagreement must be
    # decided in the override file, and a reordered character must agree.
    order_rows, undecided = [], []
    for c in sorted(entries, key=ord):
        fixed = c in overrides["order"]
        medians = entries[c]["original"]["medians"] if fixed else entries[c]["medians"]
        found = stroketypes.compare_order(orders[c], medians)
        if fixed:
            if stroketypes.compare_order(orders[c], entries[c]["medians"]) is not None:
                fail(f"{c}: the order of the override file still disagrees with cnchar-order")
            order_rows.append((c, found, "reordered", overrides["order"][c]))
        elif found is not None:
            if c in overrides["keep"]:
                order_rows.append((c, found, "kept", overrides["keep"][c]))
            else:
                undecided.append(f"{c} (strokes {found['misfits']}, suggested {found['suggested']})")
    if undecided:
        fail("order disagreements with cnchar-order not decided in "
             f"{OVERRIDES_FILE.name}: {', '.join(undecided)}")
    unused = (set(overrides["keep"]) | set(overrides["types"])) - set(entries)
    if unused:
        fail(f"{OVERRIDES_FILE.name} names characters without data: {''.join(sorted(unused))}")
    print(f"stroke order: {len(order_rows)} characters disagree with cnchar-order, "
          f"{sum(1 for r in order_rows if r[2] == 'reordered')} reordered")

    rounded = []
    records = [(ord(c), encode_record(entries[c], readings[c], types[c], rounded))
               for c in sorted(entries, key=ord)]
    versions = ", ".join(f"{name} {v[0]} ({v[1]}; {v[2]})" for name, v in PACKAGES.items())
    stamp = (f"Tulvane stroke data, format {VERSION}: {len(records)} characters. "
             f"Sources: {versions}. Regenerate with: {COMMAND}\n")
    blob = build(records, stamp)

    OUT_DIR.mkdir(parents=True, exist_ok=True)
    changed = not DATA_FILE.exists() or DATA_FILE.read_bytes() != blob
    when = date.today().isoformat()
    if not changed and NOTES_FILE.exists():
        found = re.search(r"^Changed on: (\S+)$", NOTES_FILE.read_text(encoding="utf-8"), re.M)
        if found:
            when = found.group(1)
    DATA_FILE.write_bytes(blob)
    # The licence texts are copied unaltered, byte for byte.
    (OUT_DIR / "ARPHICPL.TXT").write_bytes(arphic_licence)
    (OUT_DIR / "LICENSE-pinyin-pro.txt").write_bytes(pinyin_licence)
    (OUT_DIR / "LICENSE-cnchar-order.txt").write_bytes(cnchar_licence)
    outside = sorted((set(lessons) | set(EXTRA_CHARACTERS)) - set(gb2312_level1()))
    NOTES_FILE.write_text(notes(len(records), len(set(lessons)), outside, len(rounded), tally, when,
                                     len(overrides["order"])),
                          encoding="utf-8")

    names = {c: [stroketypes.TYPES[code - 1] for code in types[c]] for c in types}
    write_whole(NAMES_TABLE, names_table(tally))
    write_whole(ORDER_TABLE, order_table(order_rows, orders, names))

    strokes = sum(len(e["strokes"]) for e in entries.values())
    print(f"wrote {DATA_FILE.relative_to(ROOT)}: {len(blob)} bytes, {len(records)} characters, "
          f"{strokes} strokes, {len(rounded)} coordinates rounded"
          + ("" if changed else " (unchanged)"))


def write_whole(path, text):
    """Writes the file whole or not at all."""
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_text(text, encoding="utf-8")
    os.replace(temporary, path)


TABLE_HEAD = """<!-- Generated by tools/strokedata/generate.py from the stroke data, cnchar-order
and tools/strokedata/overrides.json; do not edit. tests/strokes checks it against
the data the program embeds. -->
"""


def names_table(tally):
    rows = [f"| {c} | {n} | {given} | {name} | {rule} |" for c, n, given, name, rule in tally.changed]
    kept = [f"| {c} | {n} | {name} | {name} | the median fits {best} better |" for c, n, name, best in tally.misfits]
    return f"""{TABLE_HEAD}
# Stroke names checked against a second source

Every stroke's name starts from the stroke-type sequence of cnchar-order, a
source made apart from the stroke data (its sequences follow the standard
order where the data's do not, see stroke-order.md). The name is then checked
against the shape of the stroke's median. {tally.summary()}.

## Named otherwise than the source

| 字 | 笔 | cnchar-order | name shown | why |
|---|---|---|---|---|
""" + "\n".join(rows) + f"""

## Shape disagrees, the source's name kept

The median of these strokes fits another type better, but the shape check is
too coarse to overrule the source on its own (the 竖提 of 钅 and the 竖钩 of 刂
are among them).

| 字 | 笔 | cnchar-order | name shown | why kept |
|---|---|---|---|---|
""" + "\n".join(kept) + "\n"


def order_table(order_rows, orders, names):
    rows = []
    for c, found, decision, fix in order_rows:
        given = " ".join(stroketypes.LETTERS[letter][0].replace("|", "/") for letter in orders[c])
        if decision == "reordered":
            what = "reordered: data strokes " + " ".join(str(k) for k in fix["order"])
            why = fix["why"]
        else:
            what, why = "data's order kept", fix
        flagged = ", ".join(str(k) for k in found["misfits"]) if found else ""
        rows.append(f"| {c} | {flagged} | {given} | {what} | {' '.join(names[c])} | {why} |")
    return f"""{TABLE_HEAD}
# Stroke order checked against a second source

The writing order of every one of the {len(names)} characters was compared with
cnchar-order, whose stroke-type sequences were not derived from the stroke data:
they follow the standard where the data is known to err (肠, 衙), and they code
each stroke as a type letter, where the data gives outlines and medians. Where the
data's stroke at a place does not fit the type the source gives there, or a
single move or swap of strokes fits clearly better, the character is listed and
decided by the national standard stroke order for simplified characters. A
reordering lives in tools/strokedata/overrides.json, which the generator
applies, so a regenerated file keeps it.

The comparison sees order only through the types: two strokes of the same type
written in another order (two 横) cannot be told apart by it.

| 字 | data strokes that did not fit | cnchar-order | decision | written now | why |
|---|---|---|---|---|---|
""" + "\n".join(rows) + "\n"


def notes(count, lesson_count, outside, rounded, tally, when, reordered):
    data_version, data_integrity, _ = PACKAGES["hanzi-writer-data"]
    pinyin_version, pinyin_integrity, _ = PACKAGES["pinyin-pro"]
    cnchar_version, cnchar_integrity, _ = PACKAGES["cnchar-order"]
    kept_outside = f" but {''.join(outside)}, also kept" if outside else ""
    return f"""strokes.bin: stroke data and default readings of {count} characters
======================================================================

Modified from hanzi-writer-data {data_version} (npm), the character data of
Hanzi Writer, derived from Make Me a Hanzi, which extracted it from the
Arphic fonts. It is distributed under the Arphic Public License; the licence
text is in ARPHICPL.TXT next to this file.

  package:   hanzi-writer-data@{data_version}
  integrity: {data_integrity}

How it was changed:
  - converted from one JSON file per character to the binary layout
    described at the top of tools/strokedata/generate.py;
  - only {count} characters kept: the 3,755 characters of GB2312 level 1,
    which hold the {lesson_count} characters of the program's lessons{kept_outside};
  - the radical-stroke lists (radStrokes) left out;
  - a stroke-type byte added to every stroke (from cnchar-order, below);
  - the strokes of {reordered} characters written in the standard order
    (tools/strokedata/overrides.json, docs/stroke-order.md);
  - outlines and medians kept with their coordinates
    unchanged, except {rounded} median coordinates given in halves or
    quarters of a unit, rounded to the nearest integer.

Changed on: {when}

The default reading of each character comes from pinyin-pro {pinyin_version}
(npm, MIT licence, text in LICENSE-pinyin-pro.txt):

  package:   pinyin-pro@{pinyin_version}
  integrity: {pinyin_integrity}

The stroke types come from cnchar-order {cnchar_version} (npm, MIT licence, text in
LICENSE-cnchar-order.txt), its stroke-type letters of each character, checked
against the shape of each stroke's median (tools/strokedata/stroketypes.py):

  package:   cnchar-order@{cnchar_version}
  integrity: {cnchar_integrity}

  {tally.summary()}.
  Stroke names otherwise than the source: docs/stroke-names.md.
  Writing order corrected by hand (tools/strokedata/overrides.json) after a
  comparison with cnchar-order's sequences: docs/stroke-order.md.

Regenerate with: {COMMAND}
"""


if __name__ == "__main__":
    main()

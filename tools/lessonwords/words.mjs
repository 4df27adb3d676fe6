// Shared helpers of the generators here: the word lists with their counts,
// the 3,755 characters of GB2312 level 1, and pinyin in the forms the
// program keeps (tone marks) and speaks (tone numbers).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pinyin } from 'pinyin-pro';
import { root } from './catalogue.mjs';

export const JiebaDict = '/usr/lib/python3/dist-packages/jieba/dict.txt';
const require = createRequire(import.meta.url);

// jieba's tags for names: a place name (杭州) serves a character that
// makes no common word; names of people, organisations and other proper
// names come last.
const Names = { ns: 1, nr: 2, nrt: 2, nrfg: 2, nt: 2, nz: 2 };

// word -> { reading: [syllables] | null, count, name (0 a common word, 1 a
// place, 2 another name), tagged (jieba lists it, so name is known) } for words of two
// to four characters. pinyin-pro's rate is jieba's count scaled by 1e-12,
// so a word found only in pinyin-pro is counted as rate * 1e12.
export function loadWords() {
    const words = new Map();
    const complete = require('@pinyin-pro/data/complete.json');
    for (const [word, [reading, rate]] of Object.entries(complete)) {
        const length = [...word].length;
        if (length >= 2 && length <= 4)
            words.set(word, { reading: reading.split(' '), count: Math.round(rate * 1e12), name: 0, tagged: false });
    }
    let text;
    try {
        text = readFileSync(JiebaDict, 'utf8');
    } catch {
        throw new Error(`${JiebaDict} is missing: apt-get install python3-jieba`);
    }
    for (const line of text.split('\n')) {
        const [word, count, tag] = line.split(' ');
        const length = [...(word ?? '')].length;
        if (length < 2 || length > 4)
            continue;
        const known = words.get(word);
        const name = Names[tag] ?? 0;
        if (known) {
            known.count = Math.max(known.count, Number(count));
            known.name = name;
            known.tagged = true;
        } else {
            words.set(word, { reading: null, count: Number(count), name, tagged: true });
        }
    }
    return words;
}

// The 3,755 characters of GB2312 level 1 (rows 16 to 55), in code order.
export function gb2312Level1() {
    const decoder = new TextDecoder('gb18030');
    const chars = [];
    for (let row = 0xB0; row <= 0xD7; ++row)
        for (let cell = 0xA1; cell <= 0xFE; ++cell) {
            if (row === 0xD7 && cell > 0xF9)
                break;
            chars.push(decoder.decode(Uint8Array.from([row, cell])));
        }
    if (chars.length !== 3755)
        throw new Error(`GB2312 level 1: ${chars.length} characters, expected 3755`);
    return chars;
}

export const toneless = (s) => s.normalize('NFD').replace(/[\u0300-\u036f]/g, '').normalize('NFC');

// The tone of a tone-marked syllable, 5 for none (the neutral tone).
export function toneOf(syllable) {
    const marks = { '\u0304': 1, '\u0301': 2, '\u030c': 3, '\u0300': 4 };
    for (const ch of syllable.normalize('NFD'))
        if (marks[ch])
            return marks[ch];
    return 5;
}

// "lǜ" -> "lv4", "ma" -> "ma5": the form espeak-ng's pinyin voice reads.
export function numbered(syllable) {
    const letters = syllable.normalize('NFD').replace(/[\u0300\u0301\u0304\u030c]/g, '')
        .replace(/u\u0308/g, 'v').normalize('NFC').replace(/ü/g, 'v');
    return letters + toneOf(syllable);
}

// The reading of each character of a word, tone-marked, as pinyin-pro reads
// it in the word, without the tone changes of 一 and 不.
export function wordReading(word, entry) {
    const chars = [...word];
    if (entry && entry.reading && entry.reading.length === chars.length)
        return entry.reading;
    return pinyin(word, { type: 'array', toneSandhi: false });
}

// The spoken syllables of a word, tone-numbered: pinyin-pro's reading with
// the tone changes of 一 and 不, and the third-tone change (a third tone
// before a third tone is said as a second; in a run of three the first two
// change, as in 展览馆 zhan2 lan2 guan3).
export function spokenSyllables(word) {
    const syllables = pinyin(word, { type: 'array', toneType: 'num' })
        .map((s) => s.replace(/0$/, '5').replace(/ü/g, 'v'));
    // Judged on the tones before any change, so that in a run of third
    // tones every one but the last becomes a second tone.
    const tones = syllables.map((s) => Number(s.at(-1)));
    for (let i = 0; i + 1 < syllables.length; ++i) {
        if (tones[i] === 3 && tones[i + 1] === 3)
            syllables[i] = syllables[i].slice(0, -1) + '2';
    }
    return syllables;
}

// Tab-separated override file: lines of fields; '#' starts a comment line.
export function readOverrides(name) {
    const text = readFileSync(path.join(root, 'tools/lessonwords', name), 'utf8');
    return text.split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
}

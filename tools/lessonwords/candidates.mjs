// Prints, for every lesson character in catalogue order, its default reading
// and ranked candidate words, as a working aid for choosing the reading and
// the word group of src/lessons/data/lesson-characters.tsv by hand.
//
//   npm ci --ignore-scripts              # once: the pinned packages
//   apt-get install python3-jieba        # once: the word list with counts
//   node candidates.mjs [--limit N] [--chars 只种] > candidates.txt
//
// Words come from @pinyin-pro/data (complete.json: word, reading, rate) and
// from jieba's dict.txt (word, count, part of speech). Words of two
// characters come first, then of three; within a length by count, highest
// first. pinyin-pro's rate is jieba's count scaled by 1e-12, so a word found
// only in pinyin-pro is ranked by rate * 1e12.
//
// Marks before a word:
//   *  every other character of the word was taught in an earlier lesson
//   +  every other character is taught in an earlier lesson or this one
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pinyin } from 'pinyin-pro';
import { readLessons, distinctCharacters } from './catalogue.mjs';

const JiebaDict = '/usr/lib/python3/dist-packages/jieba/dict.txt';
const require = createRequire(import.meta.url);

function parseArgs(argv) {
    const args = { limit: 12, chars: null };
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--limit')
            args.limit = Number(argv[++i]);
        else if (argv[i] === '--chars')
            args.chars = new Set([...argv[++i]]);
        else
            throw new Error(`unknown argument ${argv[i]}`);
    }
    return args;
}

// word -> { reading: [syllables], count }
function loadWords() {
    const words = new Map();
    const complete = require('@pinyin-pro/data/complete.json');
    for (const [word, [reading, rate]] of Object.entries(complete)) {
        const length = [...word].length;
        if (length >= 2 && length <= 3)
            words.set(word, { reading: reading.split(' '), count: Math.round(rate * 1e12) });
    }
    let text;
    try {
        text = readFileSync(JiebaDict, 'utf8');
    } catch {
        throw new Error(`${JiebaDict} is missing: apt-get install python3-jieba`);
    }
    for (const line of text.split('\n')) {
        const [word, count] = line.split(' ');
        const length = [...(word ?? '')].length;
        if (length < 2 || length > 3)
            continue;
        const known = words.get(word);
        if (known)
            known.count = Math.max(known.count, Number(count));
        else
            words.set(word, { reading: null, count: Number(count) });
    }
    return words;
}

// The syllable of the character at code point position i of word.
function syllableAt(word, entry, i) {
    const chars = [...word];
    if (!entry.reading || entry.reading.length !== chars.length)
        entry.reading = pinyin(word, { type: 'array' });
    return entry.reading[i];
}

function main() {
    const args = parseArgs(process.argv.slice(2));
    const lessons = readLessons();
    const firstLesson = distinctCharacters(lessons);
    const words = loadWords();

    // Index the words by character once.
    const byChar = new Map();
    for (const [word, entry] of words)
        [...word].forEach((ch, i) => {
            if (!firstLesson.has(ch) || (args.chars && !args.chars.has(ch)))
                return;
            if ([...word].indexOf(ch) !== i)
                return; // a doubled character (星星) is listed once
            if (!byChar.has(ch))
                byChar.set(ch, []);
            byChar.get(ch).push({ word, entry, i });
        });

    let n = 0;
    for (const [ch, lesson] of firstLesson) {
        ++n;
        if (args.chars && !args.chars.has(ch))
            continue;
        const earlier = (c) => firstLesson.has(c) && firstLesson.get(c).index < lesson.index;
        const uptoHere = (c) => firstLesson.has(c) && firstLesson.get(c).index <= lesson.index;
        const readings = pinyin(ch, { multiple: true, type: 'array' });
        console.log(`#${n} ${ch}  ${lesson.label}  default ${pinyin(ch)}  all ${readings.join(' ')}`);

        const groups = new Map();
        for (const { word, entry, i } of byChar.get(ch) ?? []) {
            const others = [...word].filter((_, j) => j !== i);
            const mark = others.every(earlier) ? '*' : others.every(uptoHere) ? '+' : ' ';
            const syllable = syllableAt(word, entry, i);
            if (!groups.has(syllable))
                groups.set(syllable, []);
            groups.get(syllable).push({ word, count: entry.count, mark, length: [...word].length });
        }
        const ranked = [...groups].map(([syllable, list]) => [
            syllable,
            list.sort((a, b) => a.length - b.length || b.count - a.count),
        ]).sort((a, b) => b[1].length - a[1].length);
        for (const [syllable, list] of ranked) {
            const shown = list.slice(0, args.limit).map((w) => `${w.mark}${w.word} ${w.count}`);
            console.log(`  ${syllable} (${list.length}): ${shown.join('  ')}`);
            const met = list.filter((w) => w.mark !== ' ').slice(0, args.limit);
            if (met.length)
                console.log(`    met: ${met.map((w) => w.mark + w.word).join(' ')}`);
        }
    }
}

main();

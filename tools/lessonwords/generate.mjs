// Writes two tables the program embeds, from the same word sources as the
// lesson table (see README.md):
//
//   src/lessons/data/character-words.tsv  the reading and two words of every
//       character of GB2312 level 1 that no lesson teaches, for the query;
//   src/lessons/data/spoken-words.tsv     the spoken syllables of every word
//       of that table and of lesson-characters.tsv.
//
//   node generate.mjs
//
// Hand decisions live in files beside this script, applied here:
//   readings.tsv     character, reading, reason: the default reading of a
//                    character with more than one, where pinyin-pro's first
//                    is not the one a child meets most;
//   word-groups.tsv  character, words joined by "，": where the ranked
//                    choice below is no good word for a child;
//   spoken.tsv       word, syllables: where pinyin-pro's reading of a lesson
//                    word is not the spoken one (mostly neutral tones);
//   unsuitable.txt   words (one a line) never chosen for a word group.
//
// Choosing the two words of a character: words of two characters from
// jieba's dictionary and @pinyin-pro/data, with the character in the chosen
// reading, every character in GB2312 level 1 and none of the unsuitable
// words; ranked by count, a word whose other characters the lessons teach
// counted four times. Frequent common words come first, then place names,
// then frequent three-character words, then rare words, then other names,
// then words of four, then words jieba does not list.
//
// The default reading is pinyin-pro's, unless readings.tsv says otherwise or
// fewer than two words have it: then the reading with the most counted words.
import { writeFileSync, renameSync } from 'node:fs';
import path from 'node:path';
import { pinyin } from 'pinyin-pro';
import { root, readLessons, distinctCharacters, readTable } from './catalogue.mjs';
import { loadWords, gb2312Level1, toneless, wordReading, spokenSyllables, readOverrides } from './words.mjs';

const DataDir = path.join(root, 'src/lessons/data');
const Rare = 50;
const PackageLine = 'pinyin-pro 3.29.4, @pinyin-pro/data 1.3.1, jieba 0.42.1 (Debian python3-jieba)';

// Writes a file whole or not at all.
function writeWhole(file, text) {
    const temporary = `${file}.tmp`;
    writeFileSync(temporary, text);
    renameSync(temporary, file);
}

function sameReading(inWord, reading) {
    // A neutral tone in the word ("东西") still is the character's reading.
    return inWord === reading || (toneless(inWord) === inWord && inWord === toneless(reading));
}

function chooseWords(character, reading, index, common, lessonChars, unsuitable) {
    const candidates = [];
    for (const { word, entry, at } of index.get(character) ?? []) {
        const chars = [...word];
        if (unsuitable.has(word) || !chars.every((c) => common.has(c)))
            continue;
        if (!sameReading(wordReading(word, entry)[at], reading))
            continue;
        // The word is spoken as pinyin-pro reads it in running text; that
        // reading must agree too (蛤粉 is listed gé but read há).
        if (toneless(pinyin(word, { type: 'array', toneSandhi: false })[at]) !== toneless(reading))
            continue;
        const others = chars.filter((_, j) => j !== at);
        const weight = others.every((c) => lessonChars.has(c)) ? 4 : 1;
        // pinyin-pro's list holds many names of people it does not mark:
        // a word jieba does not list comes last.
        // and a word counted fewer than Rare times is as often a misprint or
        // a name (时侯, 金玫) as a word: it comes after the frequent ones.
        const rare = entry.count < Rare;
        const tier = !entry.tagged ? 6 : chars.length === 4 ? 5 : entry.name === 2 ? 4
                   : rare ? 3 : chars.length === 3 ? 2 : entry.name;
        candidates.push({ word, tier, score: entry.count * weight });
    }
    candidates.sort((a, b) => a.tier - b.tier || b.score - a.score || (a.word < b.word ? -1 : 1));
    return candidates;
}

function main() {
    const lessons = readLessons();
    const lessonChars = distinctCharacters(lessons);
    const lessonRows = readTable();
    const common = new Set(gb2312Level1());
    const words = loadWords();
    const unsuitable = new Set(readOverrides('unsuitable.txt').map(([word]) => word));
    const readings = new Map(readOverrides('readings.tsv').map(([c, reading]) => [c, reading]));
    const groups = new Map(readOverrides('word-groups.tsv').map(([c, list]) => [c, list]));
    const spokenFixes = new Map(readOverrides('spoken.tsv').map(([word, syllables]) => [word, syllables]));

    const index = new Map();
    for (const [word, entry] of words)
        [...word].forEach((c, at) => {
            if ([...word].indexOf(c) !== at)
                return; // a doubled character (星星) counts once
            if (!index.has(c))
                index.set(c, []);
            index.get(c).push({ word, entry, at });
        });

    const rows = [];
    const short = [];
    const polyphones = [];
    for (const character of gb2312Level1()) {
        if (lessonChars.has(character))
            continue;
        const all = pinyin(character, { multiple: true, type: 'array' });
        const ranked = (r) => chooseWords(character, r, index, common, lessonChars, unsuitable);
        let reading = readings.get(character) ?? pinyin(character);
        if (!readings.has(character) && ranked(reading).length < 2) {
            const weight = (r) => ranked(r).reduce((sum, c) => sum + c.score, 0);
            reading = all.reduce((best, r) => (weight(r) > weight(best) ? r : best), reading);
        }
        if (all.length > 1)
            polyphones.push(`${character}\t${reading}\t${all.join(' ')}`);
        const chosen = groups.get(character)?.split('，') ?? ranked(reading).slice(0, 2).map((c) => c.word);
        if (chosen.length < 2)
            short.push(character);
        rows.push(`${character}\t${reading}\t${chosen.join('，')}`);
    }
    writeWhole(path.join(DataDir, 'character-words.tsv'),
               `character\tpinyin\twords\n${rows.join('\n')}\n`);

    const spoken = new Map();
    const allWords = [...lessonRows.map((r) => r.words), ...rows.map((r) => r.split('\t')[2])]
        .flatMap((list) => list.split('，')).filter((w) => w);
    for (const word of allWords)
        if (!spoken.has(word))
            spoken.set(word, spokenFixes.get(word) ?? spokenSyllables(word).join(' '));
    for (const word of spokenFixes.keys())
        if (!spoken.has(word))
            console.log(`spoken.tsv: ${word} is in no word group`);
    const sorted = [...spoken].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
    writeWhole(path.join(DataDir, 'spoken-words.tsv'),
               `word\tspoken\n${sorted.map(([w, s]) => `${w}\t${s}`).join('\n')}\n`);

    writeWhole(path.join(root, 'tools/lessonwords/polyphones.tsv'),
               `# character, reading shown, every reading pinyin-pro lists; written by generate.mjs\n`
               + `${polyphones.join('\n')}\n`);

    console.log(`${rows.length} characters outside the lessons, ${polyphones.length} with more than one reading; `
                + `${short.length} with fewer than two words: ${short.join('')}`);
    console.log(`${spoken.size} spoken words, ${spokenFixes.size} set by hand`);
    console.log(`sources: ${PackageLine}`);
}

main();

// Checks src/lessons/data/lesson-characters.tsv against the catalogue and
// against pinyin-pro, and counts the words made of characters already taught.
//
//   node check.mjs
//
// Reports, one line each:
//   - rows missing, extra or out of catalogue order (an error: exit status 1);
//   - a reading that pinyin-pro does not list for the character;
//   - a word in which pinyin-pro reads the character otherwise than the row
//     (a neutral tone in the word, as in 朋友 or 尾巴, passes, and so do
//     the tone changes of 一 and 不);
// then the number of words whose characters are all taught by the
// character's own lesson (or earlier), and by an earlier lesson.
import { pinyin } from 'pinyin-pro';
import { readLessons, distinctCharacters, readTable } from './catalogue.mjs';

const toneless = (s) => s.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/v/g, 'u');

function main() {
    const lessons = readLessons();
    const firstLesson = distinctCharacters(lessons);
    const rows = readTable();
    let errors = 0;

    const order = [...firstLesson.keys()];
    rows.forEach((row, i) => {
        if (row.character !== order[i]) {
            console.log(`row ${i + 1}: ${row.character}, expected ${order[i]}`);
            ++errors;
        }
    });
    if (rows.length !== order.length) {
        console.log(`${rows.length} rows, expected ${order.length}`);
        ++errors;
    }

    let wordCount = 0;
    let metHere = 0;
    let metEarlier = 0;
    for (const { character, reading, words } of rows) {
        const lesson = firstLesson.get(character);
        const readings = pinyin(character, { multiple: true, type: 'array' });
        if (!readings.map(toneless).includes(toneless(reading)) && !readings.includes(reading))
            console.log(`${character} ${reading}: pinyin-pro lists ${readings.join(' ')}`);
        else if (!readings.includes(reading))
            console.log(`${character} ${reading}: tone differs from pinyin-pro's ${readings.join(' ')}`);
        for (const word of words.split('，')) {
            ++wordCount;
            const chars = [...word];
            const at = chars.indexOf(character);
            if (at < 0) {
                console.log(`${character}: ${word} does not contain it`);
                ++errors;
                continue;
            }
            const inWord = pinyin(word, { type: 'array' })[at];
            const neutral = toneless(inWord) === inWord || '一不'.includes(character);
            if (neutral ? toneless(inWord) !== toneless(reading) : inWord !== reading)
                console.log(`${character} ${reading}: pinyin-pro reads ${word} as ${pinyin(word)}`);
            const taught = (c, strict) => firstLesson.has(c)
                && (strict ? firstLesson.get(c).index < lesson.index : firstLesson.get(c).index <= lesson.index);
            const others = chars.filter((c) => c !== character);
            if (others.every((c) => taught(c, false)))
                ++metHere;
            if (others.every((c) => taught(c, true)))
                ++metEarlier;
        }
    }
    console.log(`${wordCount} words: ${metHere} made only of characters taught by their lesson or earlier, `
        + `${metEarlier} of characters taught in earlier lessons`);
    process.exitCode = errors ? 1 : 0;
}

main();

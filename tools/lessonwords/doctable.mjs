// Writes the table of docs/lesson-characters.md from the catalogue and
// src/lessons/data/lesson-characters.tsv, so that the page never drifts from
// what the program shows. Only the part between the two marker lines is
// replaced; the text around it is written by hand.
//
//   node doctable.mjs           # rewrite the table
//   node doctable.mjs --check   # exit status 1 when the page is out of date
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { root, readLessons, readTable } from './catalogue.mjs';


const Page = path.join(root, 'docs/lesson-characters.md');
const Begin = '<!-- table: written by tools/lessonwords/doctable.mjs -->';
const End = '<!-- end of table -->';

function table() {
    const rows = new Map(readTable().map((row) => [row.character, row]));
    const lines = ['| volume | lesson | character | pinyin | words |', '|---|---|---|---|---|'];
    for (const lesson of readLessons())
        for (const ch of lesson.chars) {
            const row = rows.get(ch);
            if (!row)
                throw new Error(`lesson-characters.tsv has no row for ${ch}`);
            lines.push(`| ${lesson.volume} | ${lesson.label} | ${ch} | ${row.reading} | ${row.words} |`);
        }
    return lines.join('\n');
}

function main() {
    const page = readFileSync(Page, 'utf8');
    const begin = page.indexOf(Begin);
    const end = page.indexOf(End);
    if (begin < 0 || end < begin)
        throw new Error(`${Page}: the marker lines are missing`);
    const updated = `${page.slice(0, begin + Begin.length)}\n${table()}\n${page.slice(end)}`;
    if (process.argv.includes('--check')) {
        if (updated !== page) {
            console.log(`${Page} is out of date: run node tools/lessonwords/doctable.mjs`);
            process.exitCode = 1;
        }
        return;
    }
    writeFileSync(Page, updated);
}

main();

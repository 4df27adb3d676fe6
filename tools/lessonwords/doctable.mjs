// Writes the table of docs/lesson-characters.md from the output of
// `tulvane --list`, the program's own list of what each lesson's tiles
// show, so that the page never drifts from what the program shows. Only the
// part between the two marker lines is replaced; the text around it is
// written by hand. The tests check that the page matches the list.
//
//   tulvane --list | node doctable.mjs           # rewrite the table
//   tulvane --list | node doctable.mjs --check   # exit status 1 when out of date
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { root } from './catalogue.mjs';

const Page = path.join(root, 'docs/lesson-characters.md');
const Begin = '<!-- table: written by tools/lessonwords/doctable.mjs from `tulvane --list` -->';
const End = '<!-- end of table -->';
const Header = 'volume\tlesson\tcharacter\tpinyin\tstrokes\twords';

function table(list) {
    const [header, ...rows] = list.trimEnd().split('\n');
    if (header !== Header)
        throw new Error(`not the output of tulvane --list: it starts with ${header}`);
    const lines = ['| volume | lesson | character | pinyin | strokes | words |', '|---|---|---|---|---|---|'];
    for (const row of rows) {
        const fields = row.split('\t');
        if (fields.length !== 6)
            throw new Error(`a line of tulvane --list without six fields: ${row}`);
        lines.push(`| ${fields.join(' | ')} |`);
    }
    return lines.join('\n');
}

function main() {
    const list = readFileSync(0, 'utf8');
    const page = readFileSync(Page, 'utf8');
    const begin = page.indexOf(Begin);
    const end = page.indexOf(End);
    if (begin < 0 || end < begin)
        throw new Error(`${Page}: the marker lines are missing`);
    const updated = `${page.slice(0, begin + Begin.length)}\n${table(list)}\n${page.slice(end)}`;
    if (process.argv.includes('--check')) {
        if (updated !== page) {
            console.log(`${Page} is out of date: run tulvane --list | node tools/lessonwords/doctable.mjs`);
            process.exitCode = 1;
        }
        return;
    }
    writeFileSync(Page, updated);
}

main();

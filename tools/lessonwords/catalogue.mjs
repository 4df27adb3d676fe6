// Reads the program's own tables for the tools here: the 57 lessons from
// src/lessons/LessonCatalogue.cpp (instead of a copy of them) and the
// readings and word groups from src/lessons/data/lesson-characters.tsv.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// [{ index, label, volume, chars: [code point strings] }] in lesson order.
export function readLessons() {
    const source = readFileSync(path.join(root, 'src/lessons/LessonCatalogue.cpp'), 'utf8');
    const row = /\{u"([^"]+)"_s, u"([^"]+)"_s\}, \/\/ (\d+)/g;
    const lessons = [];
    for (const m of source.matchAll(row)) {
        const index = Number(m[3]);
        if (index !== lessons.length + 1)
            throw new Error(`LessonCatalogue.cpp: row ${index} out of order`);
        const volume = /^第(\d)册/.exec(m[1]);
        if (!volume)
            throw new Error(`LessonCatalogue.cpp: no volume in label ${m[1]}`);
        lessons.push({ index, label: m[1], volume: Number(volume[1]), chars: [...m[2]] });
    }
    if (lessons.length !== 57)
        throw new Error(`LessonCatalogue.cpp: found ${lessons.length} lessons, expected 57`);
    return lessons;
}

// Each distinct character once, in order of first occurrence, with the
// lesson that first teaches it.
export function distinctCharacters(lessons) {
    const seen = new Map();
    for (const lesson of lessons)
        for (const ch of lesson.chars)
            if (!seen.has(ch))
                seen.set(ch, lesson);
    return seen;
}

// [{ character, reading, words }] in file order.
export function readTable() {
    const text = readFileSync(path.join(root, 'src/lessons/data/lesson-characters.tsv'), 'utf8');
    const [header, ...lines] = text.trimEnd().split('\n');
    if (header !== 'character\tpinyin\twords')
        throw new Error(`lesson-characters.tsv: unexpected header ${header}`);
    return lines.map((line) => {
        const [character, reading, words] = line.split('\t');
        return { character, reading, words };
    });
}

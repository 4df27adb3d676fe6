#pragma once

#include <QString>

// Every lesson reading said by the program's voice and heard by ToneMeter:
// how many syllables of each tone were heard as that tone.
struct ToneTable {
    int count[5] = {};  // by tone, 1 to 4
    int right[5] = {};
    int readings = 0;   // readings in the lesson table, neutral ones included
    QString misheard;   // "把bǎ→2 ..."
    QString error;      // why nothing could be heard, when it could not

    // "tone 1: 109/111 (98.2 %)" and so on, one line per tone.
    QString text() const;
};

// sourceDir: the project's source folder, for the lesson table.
ToneTable checkLessonReadings(const QString &sourceDir);

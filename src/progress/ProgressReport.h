#pragma once

#include "CharacterProgress.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

namespace tulvane {

// The teacher's report on one pupil: per lesson, each character with its
// state, how often it was tried, the strokes most often wrong and whether it
// is due for review. As a PDF to print and as CSV, one row per character of
// each lesson, for a spreadsheet.
class ProgressReport {
public:
    // At most this many wrong strokes are shown for a character.
    static constexpr int WrongStrokesShown = 3;

    struct Section {
        QString title;  // the lesson's label, or "其他" for characters of no lesson
        QList<CharacterProgress> characters;  // in lesson order; untried ones NotTried
    };

    ProgressReport(const QString &pupil, const QMap<QString, CharacterProgress> &progress, const QDateTime &now);

    QString pupil() const { return m_pupil; }
    const QList<Section> &sections() const { return m_sections; }
    // The characters due for review, each once, in lesson order.
    QStringList dueCharacters() const;

    // UTF-8 with a byte-order mark, which spreadsheets need to read Chinese;
    // fields quoted where they have to be; lines end in CRLF.
    QByteArray toCsv() const;
    // A4 pages; empty when the document could not be made.
    QByteArray toPdf() const;

    // The whole character in black with stroke `stroke` (0-based) in red, in
    // a square of `size` pixels; a null image without stroke data.
    static QImage wrongStrokeCell(const QString &glyph, int stroke, int size);

private:
    QString m_pupil;
    QDateTime m_now;
    QList<Section> m_sections;
};

} // namespace tulvane

#pragma once

#include "SheetSubject.h"

#include <QByteArray>

class QPagedPaintDevice;
class QString;

namespace tulvane {

class PdfFigures;

// A practice sheet (字帖) for a lesson, a volume or a list of characters, on
// A4 pages laid out by SheetLayout.h: a header with lines for the pupil's
// name and the date; for each character its pinyin on four lines (四线三格),
// its stroke count and word group, the character in black KaiTi in a large
// 田字格, its stroke sequence with the newest stroke in red, a row of grey
// copies to trace and a row of empty cells.
//
// Everything is vector drawing. The texts (header, page numbers, pinyin,
// notes and the large character) are real text, so a reader can select and
// search them: the pinyin in SIL Andika, the rest in "楷体_GB2312"; the
// strokes of the sequence and the grey copies are filled from the stroke
// data's outlines. In the PDF each stroke is described once per cell size
// and placed in every cell that shows it (PdfFigures.h); on a printer the
// strokes are painted in each cell.
class PracticeSheet {
public:
    explicit PracticeSheet(SheetSubject subject);

    const SheetSubject &subject() const { return m_subject; }
    int pageCount() const;

    // Paints every page on device (a QPdfWriter or a QPrinter), after setting
    // it to A4 portrait with no margins of its own. False when the device
    // cannot be painted on or refuses a new page.
    bool paint(QPagedPaintDevice &device) const;

    // The sheet as a PDF document; empty when it cannot be made, with
    // error (when given) saying why in one line.
    QByteArray toPdf(QString *error = nullptr) const;

private:
    // With strokeFigures, the strokes are recorded there instead of painted.
    bool paintPages(QPagedPaintDevice &device, PdfFigures *strokeFigures) const;

    SheetSubject m_subject;
};

} // namespace tulvane

#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace tulvane {

// Figures drawn once in a PDF and placed many times: each figure is a form
// XObject of one filled path, and each placement draws it in a colour at an
// offset of whole device points. A practice sheet shows every stroke of a
// character again and again (in each cell of its stroke sequence and in each
// copy to trace); as forms they are described once in the file.
//
// QPdfWriter cannot make form objects, so the figures go into the document
// after Qt has written it, as an incremental update: new objects, a new
// version of each page that has figures and of its resources, and a
// cross-reference section with a trailer that points back to Qt's. Not a
// byte of Qt's is changed. A page's own drawing is wrapped in q … Q and the
// figures come after it, drawn under the page's device-to-PDF matrix, so
// they lie over everything else on the page.
//
// Only what QPdfWriter (Qt 6) writes is read: a classic cross-reference
// table at the end, objects as "N 0 obj", a page tree of one level, pages
// with one content stream and resources of their own with an empty XObject
// dictionary. Anything else is refused, and the document left as it was.
class PdfFigures {
public:
    // The resolution of the writer that painted the document; the figures'
    // coordinates are its device points, y growing downwards from the top
    // of the page, as Qt's own paths are.
    explicit PdfFigures(int deviceDpi);

    // A figure of path, filled by its fill rule; coordinates in device
    // points from the figure's origin. Its number.
    int add(const QPainterPath &path);
    int count() const { return int(m_figures.size()); }

    // Figure `figure` on page `page` (from 0) in ink, its origin at origin.
    // Placements on a page are drawn in the order given.
    void place(int page, int figure, QPoint origin, const QColor &ink);

    // Appends the figures to pdf, a document QPdfWriter made, once: each
    // figure's data is let go as it is written. False, with error saying
    // why in one line and pdf untouched, when pdf is not what QPdfWriter
    // writes or a placement names a page it does not have.
    bool appendTo(QByteArray &pdf, QString &error);

private:
    struct Figure {
        QByteArray content;  // the path and its fill operator, deflated
        QRect box;           // holds the path, with room for a reader's antialiasing
    };
    struct Placement {
        int page;
        int figure;
        QPoint origin;
        QRgb ink;
    };

    int m_deviceDpi;
    std::vector<Figure> m_figures;
    std::vector<Placement> m_placements;
};

} // namespace tulvane

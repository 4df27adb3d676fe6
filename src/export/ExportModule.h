#pragma once

#include <QByteArray>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <functional>
#include <span>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace tulvane {

// What needs giflib or Qt Print Support lives in a module of its own,
// libtulvane-export.so (src/exportmodule), loaded the first time a GIF is
// made or something printed (ProgramModule.h): neither library is loaded
// before the window is on the screen.
//
// Its entry points; the version changes whenever they do.
inline constexpr int ExportModuleVersion = 1;
inline constexpr char ExportModuleFile[] = "libtulvane-export.so";

// An animated GIF being written into memory with giflib; what GifWriter
// promises, which it forwards to this.
class GifEncoder {
public:
    virtual ~GifEncoder() = default;
    virtual QString error() const = 0;  // empty while all is well
    virtual bool addFrame(std::span<const quint8> pixels, QRect area, int delay, int transparent) = 0;
    virtual QByteArray finish() = 0;
};

struct ExportEntries {
    // The encoder of a GIF of the given size and palette, as GifWriter's
    // constructor describes; the caller owns it. Never null: one that could
    // not start says why in error().
    GifEncoder *(*newGifEncoder)(QSize size, std::span<const QRgb> palette) = nullptr;
    // Prints on a printer of high resolution, the page A4 with no margins of
    // the printer's own, named docName: setUp lets the user choose and set it
    // up (false: they cancelled, and nothing is printed), then paint paints
    // the pages. False when the user cancelled or paint failed; cancelled
    // says which.
    bool (*print)(const QString &docName, const std::function<bool(QPrinter &)> &setUp,
                  const std::function<bool(QPagedPaintDevice &)> &paint, bool &cancelled) = nullptr;
    // Qt's print dialog for printer; false when the user cancels it.
    bool (*printDialog)(QWidget *parent, QPrinter &printer) = nullptr;
};

// The program's module, loaded on the first call; null without one, and
// problem, if given, then says why in one line.
const ExportEntries *exportModule(QString *problem = nullptr);

} // namespace tulvane

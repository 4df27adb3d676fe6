#include "ExportModule.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace tulvane {

GifEncoder *newGiflibEncoder(QSize size, std::span<const QRgb> palette);

namespace {

bool print(const QString &docName, const std::function<bool(QPrinter &)> &setUp,
           const std::function<bool(QPagedPaintDevice &)> &paint, bool &cancelled)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(docName);
    cancelled = !setUp(printer);
    return !cancelled && paint(printer);
}

bool printDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

const ExportEntries Entries{newGiflibEncoder, print, printDialog};

} // namespace

} // namespace tulvane

extern "C" {

Q_DECL_EXPORT int tulvane_export_version()
{
    return tulvane::ExportModuleVersion;
}

Q_DECL_EXPORT const void *tulvane_export_entries()
{
    return &tulvane::Entries;
}

} // extern "C"

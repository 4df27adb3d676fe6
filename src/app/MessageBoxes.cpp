#include "MessageBoxes.h"

#include <QMessageBox>

namespace tulvane {

namespace {
int showBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // The main window stays above other windows, so its boxes must too.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec();
}
} // namespace

void QtMessageBoxes::critical(QWidget *parent, const QString &title, const QString &text)
{
    showBox(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool QtMessageBoxes::confirm(QWidget *parent, const QString &title, const QString &text)
{
    return showBox(parent, QMessageBox::Information, title, text,
                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace tulvane

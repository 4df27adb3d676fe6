#include "MessageBoxes.h"

#include <QDir>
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

void tellCannotSave(MessageBoxes &boxes, QWidget *parent, const QString &path, const QString &reason)
{
    qWarning("tulvane: %s", qUtf8Printable(reason));
    boxes.critical(parent, QStringLiteral("保存失败"),
                   QStringLiteral("无法保存 %1。\n请看看文件夹是否还在、能否写入，磁盘是否已满。")
                       .arg(QDir::toNativeSeparators(path)));
}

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

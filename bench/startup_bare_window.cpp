// The yardstick of bench_startup: the least a Qt Widgets program does to show
// a window of the main window's size, with the same first-paint stamp.

#include "FirstPaintStamp.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(513, 516);
    tulvane::stampFirstPaint(window);
    window.show();
    return QApplication::exec();
}

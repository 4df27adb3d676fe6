// The yardstick of bench_startup: the least a Qt Widgets program does to show
// a window of the main window's size (bench_startup stamps its first paint
// as it stamps the program's).

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(513, 516);
    window.show();
    return QApplication::exec();
}

// The second yardstick of bench_startup: a bare Qt Widgets window of the main
// window's size whose plain labels draw the texts the main window shows at
// start-up, in the same KaiTi family and point sizes and at the same places,
// with the same first-paint stamp (bench_startup's). What the program costs beyond this is
// what its own controls, data and libraries cost, not the text.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace {

struct Text {
    int x, y, width, height;
    double points;
    const char *text;
};

// The visible texts at start-up: buttons, group-box titles, options, labels
// and the boxes' contents.
constexpr Text StartupTexts[] = {
    {440, 8, 49, 25, 9, "开始"},           {440, 40, 49, 25, 9, "停止"},
    {440, 72, 49, 25, 9, "退出"},          {384, 40, 49, 25, 9, "关于"},
    {384, 72, 49, 25, 9, "帮助"},          {208, 0, 81, 16, 10.5, "速度选择"},
    {216, 16, 57, 17, 12, "慢速"},         {216, 32, 57, 17, 12, "中速"},
    {216, 48, 57, 17, 12, "快速"},         {216, 64, 57, 17, 12, "最快"},
    {296, 0, 81, 16, 10.5, "方式选择"},    {304, 24, 65, 19, 14.25, "自动"},
    {304, 56, 65, 19, 14.25, "手动"},      {24, 48, 177, 14, 9, "课文选择(手动演示)"},
    {0, 152, 144, 16, 12, "用鼠标单击生字↑↓"}, {0, 224, 201, 20, 14.25, "组词"},
    {32, 304, 121, 20, 14.25, "笔画数"},   {40, 336, 19, 19, 14.25, "共"},
    {120, 336, 19, 19, 14.25, "画"},       {8, 376, 201, 14, 9, "查询"},
    {16, 464, 193, 14, 9, "从哪一课开始自动演示"}, {24, 488, 12, 12, 9, "第"},
    {40, 480, 25, 25, 10.5, "1"},          {72, 488, 12, 12, 9, "册"},
    {112, 488, 12, 12, 9, "第"},           {128, 480, 49, 25, 14.25, "01"},
    {184, 488, 12, 12, 9, "课"},           {16, 392, 185, 16, 10.5, "输入要演示的汉字"},
    {120, 408, 41, 25, 10.5, "确定"},
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("texts"));
    window.resize(513, 516);
    for (const Text &t : StartupTexts) {
        auto *label = new QLabel(QString::fromUtf8(t.text), &window);
        QFont font(QStringLiteral("楷体_GB2312"));
        font.setPointSizeF(t.points);
        label->setFont(font);
        label->setGeometry(t.x, t.y, t.width, t.height);
    }
    window.show();
    return QApplication::exec();
}

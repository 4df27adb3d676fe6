#include "WindowPanels.h"

namespace tulvane {

namespace {

QFont kaiti(qreal points)
{
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPointSizeF(points);
    return font;
}

} // namespace

void setUpAsWindow(Stage &stage)
{
    stage.canvas.setFont(kaiti(CanvasShape.points));
    stage.canvas.setLineStyle(Qt::DotLine);
    stage.pinyin.setFont(kaiti(PinyinShape.points));
    stage.strokeCount.setFont(kaiti(StrokeCountShape.points));
    stage.wordGroup.setFont(kaiti(WordGroupShape.points));
    stage.windowFont = kaiti(WindowFontPoints);
}

} // namespace tulvane

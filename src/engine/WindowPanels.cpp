#include "WindowPanels.h"

#include "Glyph.h"

namespace tulvane {

namespace {

QFont kaiti(qreal points)
{
    QFont font(KaitiFamily.toString());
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

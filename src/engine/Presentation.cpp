#include "Presentation.h"

#include "CharacterScript.h"
#include "Palette.h"
#include "Panel.h"
#include "StrokePixelMap.h"
#include "Sweeps.h"

#include <array>
#include <cmath>
#include <optional>

namespace tulvane {

namespace {

constexpr double PinyinMeasurePoints = 55;
// Clear space between the tone mark and the top of its vowel (the dot of an
// i included), in twips.
constexpr double ToneMarkGap = 45;
// The smallest size a word group is shrunk to.
constexpr double MinimumFittedPoints = 6;

std::array<Panel *, 4> presentationPanels(Stage &stage)
{
    return {&stage.strokeCount, &stage.wordGroup, &stage.pinyin, &stage.canvas};
}

void drawStaffLines(Panel &pinyin)
{
    const double width = pinyin.twipsSize().width();
    const double height = pinyin.twipsSize().height();
    pinyin.drawLine(QPointF(0, height / 3), QPointF(width, height / 3), GuideInk);
    pinyin.drawLine(QPointF(0, 2 * height / 3), QPointF(width, 2 * height / 3), GuideInk);
}

QPointF glyphPosition(const CharacterScript &script)
{
    if (script.Layout == ScriptLayout::ShiftedLayout)
        return QPointF(script.GlyphX, script.GlyphY);
    return QPointF(0, 0);
}

// Prints a text at the panel's text position in the panel's font, or, when
// it would not fit the panel's width, at the largest size (in quarter
// points) at which it does. Trailing blanks do not count: they draw nothing.
void printFitted(Panel &panel, const QString &text)
{
    QString visible = text;
    while (!visible.isEmpty() && visible.back().isSpace())
        visible.chop(1);
    const QFont font = panel.font();
    const double available = panel.twipsSize().width();
    const auto width = [&panel, &visible](double points) {
        QFont sized = panel.font();
        sized.setPointSizeF(points);
        return panel.measure(visible, sized).width();
    };
    const double full = width(font.pointSizeF());
    if (full <= available) {
        panel.print(text);
        return;
    }
    // Text width grows about in proportion to the size; start from there
    // and settle on the largest quarter point that fits.
    double points = std::floor(font.pointSizeF() * available / full * 4) / 4;
    while (points > MinimumFittedPoints && width(points) > available)
        points -= 0.25;
    while (points + 0.25 < font.pointSizeF() && width(points + 0.25) <= available)
        points += 0.25;
    panel.setFontPointSize(points);
    panel.print(text);
    panel.setFont(font);
}

// Stroke count, word group, staff lines, centred pinyin and tone mark: the
// part that both presentations draw alike.
void presentTexts(Stage &stage, const CharacterScript &script)
{
    stage.strokeCount.print(printedNumber(script.StrokeCount));
    printFitted(stage.wordGroup, script.WordGroup);

    Panel &pinyin = stage.pinyin;
    stage.windowFont.setPointSizeF(PinyinMeasurePoints);
    const QSizeF measured = pinyin.measure(script.Pinyin, stage.windowFont);
    drawStaffLines(pinyin);
    const QSizeF panel = pinyin.twipsSize();
    const QPointF lettersAt(panel.width() / 2 - measured.width() / 2, panel.height() / 2 - measured.height() / 2);
    pinyin.setTextPosition(lettersAt);
    pinyin.print(script.Pinyin);

    pinyin.setTextColour(SweptInk);
    if (script.ToneMark.isEmpty())
        return;
    pinyin.setTextPosition(toneMarkPosition(pinyin, lettersAt, script.Pinyin, script.ToneMark));
    pinyin.print(script.ToneMark);
}

void printGlyph(Panel &canvas, const CharacterScript &script)
{
    // After the clear the text position is the origin, so moving it by the
    // glyph offset puts the glyph at (GlyphX, GlyphY).
    canvas.setTextPosition(canvas.textPosition() + glyphPosition(script));
    canvas.print(script.Glyph);
}

} // namespace

GlyphPlacement glyphPlacement(const CharacterScript &script)
{
    return {glyphPosition(script), script.GlyphFontSize};
}

void RunSweeps(SweepEngine &sweeps, const CharacterScript &script, const QImage &stamped)
{
    std::optional<StrokePixelMap> map;
    if (script.Strokes && namesStrokes(script))
        map.emplace(*script.Strokes, glyphPlacement(script), stamped);
    sweeps.limitToStrokes(map ? &*map : nullptr);
    sweeps.run(script.Sweeps);
    sweeps.limitToStrokes(nullptr);
}

int toneVowelIndex(const QString &letters)
{
    const QString lower = letters.toLower();
    for (const QChar first : {u'a', u'e'}) {
        if (const qsizetype at = lower.indexOf(first); at >= 0)
            return static_cast<int>(at);
    }
    if (const qsizetype at = lower.indexOf(u"ou"); at >= 0)
        return static_cast<int>(at);
    static const QString vowels = QStringLiteral("aeiouü");
    for (qsizetype at = lower.size() - 1; at >= 0; --at) {
        if (vowels.contains(lower[at]))
            return static_cast<int>(at);
    }
    return -1;
}

QPointF toneMarkPosition(const Panel &pinyin, QPointF lettersAt, const QString &letters, const QString &mark)
{
    const int vowel = toneVowelIndex(letters);
    QRectF over = vowel >= 0 ? pinyin.inkBounds(letters, vowel, 1) : pinyin.inkBounds(letters, 0, letters.size());
    over.translate(lettersAt);
    const QRectF markInk = pinyin.inkBounds(mark, 0, mark.size());
    if (over.isEmpty() || markInk.isEmpty())
        return lettersAt;
    return QPointF(over.center().x() - markInk.center().x(), over.top() - ToneMarkGap - markInk.bottom());
}

void PresentBeforeStrokes(Stage &stage, const CharacterScript &script)
{
    for (Panel *panel : presentationPanels(stage)) {
        panel->setBackgroundColour(PaperWhite);
        panel->setPersistent(false);
        panel->clear();
    }
    presentTexts(stage, script);

    // The glyph is stamped without smoothing, so that all of its ink is
    // exactly StrokeInk and the sweeps can find every pixel of it.
    stage.canvas.setTextColour(StrokeInk);
    stage.canvas.setAntialiasedText(false);
    printGlyph(stage.canvas, script);
    DrawGuideLines(stage);
}

void PresentAfterStrokes(Stage &stage, const CharacterScript &script)
{
    for (Panel *panel : presentationPanels(stage)) {
        panel->setPersistent(true);
        panel->clear();
    }
    presentTexts(stage, script);

    stage.canvas.setTextColour(SweptInk);
    stage.canvas.setAntialiasedText(true);
    printGlyph(stage.canvas, script);
    DrawGuideLines(stage);
}

void DrawGuideLines(Stage &stage)
{
    drawStaffLines(stage.pinyin);

    Panel &canvas = stage.canvas;
    const double w = canvas.twipsSize().width();
    const double h = canvas.twipsSize().height();
    canvas.drawLine(QPointF(w / 4, h / 6), QPointF(w / 4, 5 * h / 6), GuideInk);
    canvas.drawLine(QPointF(3 * w / 4, h / 6), QPointF(3 * w / 4, 5 * h / 6), GuideInk);
    canvas.drawLine(QPointF(w / 4, h / 6), QPointF(3 * w / 4, h / 6), GuideInk);
    canvas.drawLine(QPointF(w / 4, 5 * h / 6), QPointF(3 * w / 4, 5 * h / 6), GuideInk);
    canvas.drawLine(QPointF(0, h / 2), QPointF(w, h / 2), GuideInk);
    canvas.drawLine(QPointF(w / 2, 0), QPointF(w / 2, h), GuideInk);
    canvas.drawLine(QPointF(0, 0), QPointF(w, h), GuideInk);
    canvas.drawLine(QPointF(w, 0), QPointF(0, h), GuideInk);
}

} // namespace tulvane

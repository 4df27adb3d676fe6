#pragma once

#include "Panel.h"
#include "Presentation.h"

#include <QFont>
#include <QSize>

namespace tulvane {

// The size in twips and the KaiTi font size in points of a panel of the main
// window that presents a character. The window builds its picture boxes from
// these, and WindowPanels builds the same panels away from the window.
struct PanelShape {
    QSize twips;
    qreal points;
};
inline constexpr PanelShape CanvasShape{QSize(4095, 4095), 200.25};
inline constexpr PanelShape PinyinShape{QSize(4095, 1335), 50.25};
inline constexpr PanelShape StrokeCountShape{QSize(615, 495), 18};
inline constexpr PanelShape WordGroupShape{QSize(2535, 615), 24};
// The main window's own font, in KaiTi.
inline constexpr qreal WindowFontPoints = 9;

// Gives the panels of a stage and its window font the fonts of the main
// window, and the canvas its dotted guide grid.
void setUpAsWindow(Stage &stage);

// The panels of the main window at their real sizes and fonts, with the
// stage that presents characters on them: what the window shows, made
// without a window. All at one device pixel ratio, or the canvas at one and
// the panels beside it at another (what only the canvas is wanted from need
// not draw the rest large). CanvasPanel is Panel, or a panel that watches how
// it is used.
template <typename CanvasPanel = Panel>
struct WindowPanels {
    explicit WindowPanels(qreal devicePixelRatio) : WindowPanels(devicePixelRatio, devicePixelRatio) {}
    WindowPanels(qreal canvasRatio, qreal sideRatio)
        : canvas(CanvasShape.twips, canvasRatio)
        , pinyin(PinyinShape.twips, sideRatio)
        , strokeCount(StrokeCountShape.twips, sideRatio)
        , wordGroup(WordGroupShape.twips, sideRatio)
    {
        setUpAsWindow(stage);
    }
    // The stage refers to the panels it sits beside.
    WindowPanels(const WindowPanels &) = delete;
    WindowPanels &operator=(const WindowPanels &) = delete;

    CanvasPanel canvas;
    Panel pinyin;
    Panel strokeCount;
    Panel wordGroup;
    QFont windowFont;
    Stage stage{canvas, pinyin, strokeCount, wordGroup, windowFont};
};

} // namespace tulvane

#pragma once

// What a text panel of the window should show, printed afresh on a panel of
// the tests' own.

#include "Panel.h"
#include "PictureBox.h"

#include <QImage>
#include <QSizeF>
#include <QString>

namespace tulvane {

// The text printed on a blank panel of the given size (twips) with the
// font, colours and pixel ratio of `like`.
inline QImage printedOn(QSizeF twips, const PictureBox &like, const QString &text)
{
    Panel panel(twips, like.panel().devicePixelRatio());
    panel.setFont(like.panel().font());
    panel.setTextColour(like.panel().textColour());
    panel.setBackgroundColour(like.panel().backgroundColour());
    panel.clear();
    panel.print(text);
    return panel.image();
}

} // namespace tulvane

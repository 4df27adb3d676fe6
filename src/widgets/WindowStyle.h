#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace tulvane {

// The window's style: Fusion, with the frame of a group box drawn from
// Fusion's own picture read as the PNG it is. Fusion loads that picture by
// name, which makes Qt look at every image-format plugin before the first
// paint; the program needs none of them to start.
class WindowStyle : public QProxyStyle {
public:
    WindowStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QPixmap m_groupBoxFrame;
};

} // namespace tulvane

#pragma once

#include "Panel.h"
#include "PixelSurface.h"

namespace tulvane {

// A panel seen only through pixel() and setPixel(), without its raster: the
// sweeps take their plain walk on it, probe by probe.
class PlainView : public PixelSurface {
public:
    explicit PlainView(Panel &panel)
        : m_panel(panel)
    {
    }
    int pixel(double x, double y) const override { return m_panel.pixel(x, y); }
    void setPixel(double x, double y, int rgb) override { m_panel.setPixel(x, y, rgb); }
    double deviceScale() const override { return m_panel.deviceScale(); }

private:
    Panel &m_panel;
};

} // namespace tulvane

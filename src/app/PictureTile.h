#pragma once

#include "LessonBoard.h"
#include "PictureBox.h"

#include <functional>

namespace tulvane {

// A lesson tile of the board, drawn on its picture control, with the mark
// its character gets from the marker (the pupil's progress) in the corner.
class PictureTile final : public LessonTile {
public:
    using Marker = std::function<CornerMark(const QString &glyph)>;

    explicit PictureTile(PictureBox *box)
        : m_box(box)
    {
    }
    void setShown(bool shown) override { m_box->setVisible(shown); }
    bool isShown() const override { return !m_box->isHidden(); }
    void clear() override
    {
        m_glyph.clear();
        m_box->panel().clear();
        refreshMark();
    }
    void print(const QString &character) override
    {
        m_glyph = character;
        m_box->panel().print(character);
        refreshMark();
    }

    // The character printed on the tile; empty while it is clear.
    QString glyph() const { return m_glyph; }
    void setMarker(Marker marker)
    {
        m_marker = std::move(marker);
        refreshMark();
    }
    // Asks the marker again, after the progress changed.
    void refreshMark() { m_box->setCornerMark(m_marker && !m_glyph.isEmpty() ? m_marker(m_glyph) : CornerMark()); }

private:
    PictureBox *m_box;
    QString m_glyph;
    Marker m_marker;
};

} // namespace tulvane

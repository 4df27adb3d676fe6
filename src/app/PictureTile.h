#pragma once

#include "LessonBoard.h"
#include "PictureBox.h"

namespace tulvane {

// A lesson tile of the board, drawn on its picture control.
class PictureTile final : public LessonTile {
public:
    explicit PictureTile(PictureBox *box)
        : m_box(box)
    {
    }
    void setShown(bool shown) override { m_box->setVisible(shown); }
    bool isShown() const override { return !m_box->isHidden(); }
    void clear() override { m_box->panel().clear(); }
    void print(const QString &character) override { m_box->panel().print(character); }

private:
    PictureBox *m_box;
};

} // namespace tulvane

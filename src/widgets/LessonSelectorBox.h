#pragma once

#include <QComboBox>

namespace tulvane {

// The lesson selector: an editable list whose text field only edits. A lesson
// is chosen from the list, with the mouse or the arrow keys; typed text is
// never completed to a label, never becomes an item, and Enter in the field
// chooses nothing.
class LessonSelectorBox : public QComboBox {
    Q_OBJECT
public:
    explicit LessonSelectorBox(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tulvane

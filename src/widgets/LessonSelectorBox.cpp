#include "LessonSelectorBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tulvane {

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

LessonSelectorBox::LessonSelectorBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Keys typed into the field reach it either through the box, which passes
    // them on (keyPressEvent below), or directly.
    lineEdit()->installEventFilter(this);
}

void LessonSelectorBox::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool LessonSelectorBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && isEnter(event)) {
        event->accept();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace tulvane

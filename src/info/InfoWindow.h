#pragma once

#include <QWidget>

class QLabel;

namespace tulvane {

// The information window ("Form2"): a top-level window that shows one fixed
// text, the help or the about text, in its label "Label1". The main window
// hides itself while this window is open and comes back when it is closed.
//
// The window has no buttons of its own; the user closes it with its close
// box or Escape, as a dialog, either of which emits closed(). The window object survives the closing and is
// reused: every showText() first puts it back into its designed state, so
// each showing starts afresh (size, place, label).
class InfoWindow : public QWidget
{
    Q_OBJECT

public:
    // Window size and label placement, in twips (15 twips = 1 pixel).
    static constexpr int WidthTwips = 8370;
    static constexpr int HeightTwips = 5175;
    static constexpr int LabelLeftTwips = 120;
    static constexpr int LabelTopTwips = 120;
    static constexpr int LabelWidthTwips = 8175;
    static constexpr int LabelHeightTwips = 4935;

    // Create it without a parent: it is a window of its own.
    explicit InfoWindow(QWidget *parent = nullptr);

    // Makes Label1 visible, shows the window (not modal) centred on the
    // screen and sets the label's text. Everything happens before control
    // returns to the event loop, so the window is first painted with the text.
    void showText(const QString &text);

signals:
    // The user closed the window. Emitted from the close handling itself,
    // before the window disappears, so that a receiver can show another
    // window first.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyDesign();
    void centreOnScreen();

    QLabel *m_label = nullptr;
};

} // namespace tulvane

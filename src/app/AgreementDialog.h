#pragma once

#include <QDialog>
#include <QByteArray>
#include <QString>

#include <functional>

class QPushButton;
class QRadioButton;

namespace tulvane {

// The terms-of-use dialog ("frmAbout") shown on the first run. The user picks
// "我不同意" or "我同意" and confirms with "确定" (Enter and Esc press it too).
//
// Declining emits declined() and writes nothing; the owner then ends the
// program. Agreeing writes the empty agreement marker (a failure is ignored),
// emits agreed() so that the owner can show the main window, and closes the
// dialog, which deletes itself. Closing the dialog with its close box emits
// dismissed() and writes nothing.
//
// The dialog is not modal and is kept above all other windows.
class AgreementDialog : public QDialog
{
    Q_OBJECT

public:
    // beep sounds the system bell (systemBeep in the program);
    // lookUpWindowsDir finds the folder for the marker (configDirectory).
    AgreementDialog(std::function<void()> beep, std::function<QByteArray()> lookUpWindowsDir,
                    QWidget *parent = nullptr);

    // Window size and place on the screen, in twips (15 twips = 1 pixel).
    static constexpr int WidthTwips = 5970;
    static constexpr int HeightTwips = 5085;
    static constexpr int LeftTwips = 2340;
    static constexpr int TopTwips = 1935;

    // The two numbered points of the terms of use, one per line.
    static QString termsOfUse();

signals:
    void declined();
    void agreed();
    void dismissed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void confirm();

    std::function<void()> m_beep;
    std::function<QByteArray()> m_lookUpWindowsDir;
    QRadioButton *m_disagree = nullptr;
    QRadioButton *m_agree = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_confirmed = false;
};

} // namespace tulvane

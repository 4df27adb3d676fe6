#pragma once

#include "Layout.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tulvane {

class ClickableLineEdit;
class PictureBox;

// The most text the query box takes, in UTF-16 units.
inline constexpr int QueryBoxMaxLength = 32;

// Every control of the main window, under its designer name. Each also
// carries that name as its objectName, and its role as the "role" property.
struct Form1Controls {
    QPushButton *Command1 = nullptr;   // Start
    QPushButton *Command2 = nullptr;   // Stop
    QPushButton *Command6 = nullptr;   // Exit
    QPushButton *Command3 = nullptr;   // About
    QPushButton *Command10 = nullptr;  // Help

    QGroupBox *Frame2 = nullptr;  // speed
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QRadioButton *Option5 = nullptr;
    QRadioButton *Option6 = nullptr;

    QGroupBox *Frame1 = nullptr;  // mode
    QRadioButton *Option1 = nullptr;  // automatic
    QRadioButton *Option2 = nullptr;  // manual

    QGroupBox *Frame3 = nullptr;  // lesson choice
    QComboBox *Combo1 = nullptr;  // LessonSelector
    PictureBox *Picture5 = nullptr;  // LessonLabelPanel

    std::array<PictureBox *, 14> tiles{};  // LessonTile 1..14: Picture6..14, 17..21
    QLabel *Label14 = nullptr;

    PictureBox *Picture2 = nullptr;  // PinyinPanel
    PictureBox *Picture1 = nullptr;  // WritingCanvas
    QPlainTextEdit *Text2 = nullptr;  // InfoText

    QGroupBox *Frame5 = nullptr;  // word group
    PictureBox *Picture4 = nullptr;  // WordGroupPanel
    QGroupBox *Frame4 = nullptr;  // stroke count
    QLabel *Label5 = nullptr;
    PictureBox *Picture3 = nullptr;  // StrokeCountPanel
    QLabel *Label6 = nullptr;

    QGroupBox *Frame9 = nullptr;  // query
    QGroupBox *Frame8 = nullptr;  // query input
    ClickableLineEdit *Text1 = nullptr;  // QueryBox
    QPushButton *Command11 = nullptr;    // query button

    QGroupBox *Frame6 = nullptr;  // automatic start position
    QLabel *Label1 = nullptr;
    ClickableLineEdit *Text9 = nullptr;  // StartVolumeBox
    PictureBox *Picture22 = nullptr;     // VolumeDisplay
    QLabel *Label2 = nullptr;
    QWidget *Line1 = nullptr;
    QLabel *Label3 = nullptr;
    ClickableLineEdit *Text7 = nullptr;  // StartLessonBox
    PictureBox *Picture15 = nullptr;     // LessonNumberDisplay
    QLabel *Label4 = nullptr;
};

// Creates every control on the window, where and as the layout has it.
Form1Controls createForm1Controls(QWidget *form);

} // namespace tulvane

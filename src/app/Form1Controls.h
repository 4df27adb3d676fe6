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

// Every control of the main window, under the name of its role. Each also
// carries its designer name (given beside it) as its objectName, and its role
// as the "role" property.
struct Form1Controls {
    QPushButton *startButton = nullptr;  // Command1
    QPushButton *stopButton = nullptr;   // Command2
    QPushButton *exitButton = nullptr;   // Command6
    QPushButton *aboutButton = nullptr;  // Command3
    QPushButton *helpButton = nullptr;   // Command10

    QGroupBox *speedFrame = nullptr;        // Frame2
    QRadioButton *slowOption = nullptr;     // Option3
    QRadioButton *mediumOption = nullptr;   // Option4
    QRadioButton *fastOption = nullptr;     // Option5
    QRadioButton *fastestOption = nullptr;  // Option6

    QGroupBox *modeFrame = nullptr;           // Frame1
    QRadioButton *automaticOption = nullptr;  // Option1
    QRadioButton *manualOption = nullptr;     // Option2

    QGroupBox *lessonChoiceFrame = nullptr;   // Frame3
    QComboBox *lessonSelector = nullptr;      // Combo1, LessonSelector
    PictureBox *lessonLabelPanel = nullptr;   // Picture5, LessonLabelPanel

    std::array<PictureBox *, 14> tiles{};  // LessonTile 1..14: Picture6..14, 17..21
    QLabel *tileHint = nullptr;            // Label14

    PictureBox *pinyinPanel = nullptr;    // Picture2, PinyinPanel
    PictureBox *writingCanvas = nullptr;  // Picture1, WritingCanvas
    QPlainTextEdit *infoText = nullptr;   // Text2, InfoText

    QGroupBox *wordGroupFrame = nullptr;     // Frame5
    PictureBox *wordGroupPanel = nullptr;    // Picture4, WordGroupPanel
    QGroupBox *strokeCountFrame = nullptr;   // Frame4
    QLabel *strokeCountBefore = nullptr;     // Label5, "共"
    PictureBox *strokeCountPanel = nullptr;  // Picture3, StrokeCountPanel
    QLabel *strokeCountAfter = nullptr;      // Label6, "画"

    QGroupBox *queryFrame = nullptr;         // Frame9
    QGroupBox *queryInputFrame = nullptr;    // Frame8
    ClickableLineEdit *queryBox = nullptr;   // Text1, QueryBox
    QPushButton *queryButton = nullptr;      // Command11

    QGroupBox *startPositionFrame = nullptr;     // Frame6
    QLabel *volumeBefore = nullptr;              // Label1, "第"
    ClickableLineEdit *startVolumeBox = nullptr; // Text9, StartVolumeBox
    PictureBox *volumeDisplay = nullptr;         // Picture22, VolumeDisplay
    QLabel *volumeAfter = nullptr;               // Label2, "册"
    QWidget *startPositionRule = nullptr;        // Line1
    QLabel *lessonBefore = nullptr;              // Label3, "第"
    ClickableLineEdit *startLessonBox = nullptr; // Text7, StartLessonBox
    PictureBox *lessonNumberDisplay = nullptr;   // Picture15, LessonNumberDisplay
    QLabel *lessonAfter = nullptr;               // Label4, "课"
};

// Creates the controls the window's first picture shows, where and as the
// layout has it; the rest stay null until addLaterControls.
Form1Controls createForm1Controls(QWidget *form);
// Creates the controls that start hidden (the lesson selector and its label,
// the tiles, the information text and the position displays) as the layout
// has them, in the order among the others that they would have had if they
// had been made with them.
void addLaterControls(QWidget *form, Form1Controls &c);

} // namespace tulvane

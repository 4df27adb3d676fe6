/*
 * Builds the main window's controls at the places and in the fonts and colours of the layout, in
 * two passes. createForm1Controls makes what the first picture shows, and addLaterControls later
 * adds the controls that start hidden into the same Form1Controls. Small helpers make each kind of
 * control and tag it through named(). Because Qt stacks siblings and chains focus in the order
 * they are made, the second pass restores the intended order with setTabOrder, raise and
 * stackUnder.
 */
#include "Form1Controls.h"

#include "ClickableLineEdit.h"
#include "Decorations.h"
#include "LessonSelectorBox.h"
#include "Palette.h"
#include "PictureBox.h"
#include "WindowPanels.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tulvane {

namespace {

// Caption and option colours; Cyan is also the face of the stop and exit buttons.
const QColor Blue(0, 0, 255);
const QColor Magenta(255, 0, 255);
const QColor Cyan(0, 255, 255);
const QColor Pink(255, 192, 255);
// The ink of the panels that show the lesson's characters and their words.
constexpr int BlueInk = 0x0000FF;

// Returns the widget it is given, so a fresh `new` can be wrapped in one expression. Without a
// role, no "role" property is set at all.
template <typename Widget>
Widget *named(Widget *widget, const char *name, const char *role = nullptr)
{
    widget->setObjectName(QString::fromLatin1(name));
    if (role)
        widget->setProperty("role", QString::fromLatin1(role));
    return widget;
}

// rect is already in pixels; callers pass it through twips(). Auto-default is turned off so a
// button never takes the default role when it gets focus.
QPushButton *button(QWidget *parent, const char *name, const char *role, QRect rect, const char *text,
                    bool cyanFace = false)
{
    auto *b = named(new QPushButton(QString::fromUtf8(text), parent), name, role);
    b->setGeometry(rect);
    b->setAutoDefault(false);
    if (cyanFace) {
        // The face colour is set on a copy of the palette, and the copy is then installed on this
        // button only.
        QPalette palette = b->palette();
        palette.setColor(QPalette::Button, Cyan);
        // "稍侯" on a disabled button must stay readable on the cyan face.
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(80, 80, 80));
        b->setPalette(palette);
    }
    return b;
}

// A frame with a caption. A point size of 0 keeps the inherited font; an
// invalid colour keeps the inherited caption colour.
QGroupBox *frame(QWidget *parent, const char *name, const char *role, QRect rect, const char *title,
                 qreal points = 0, const QColor &caption = QColor())
{
    auto *f = named(new QGroupBox(QString::fromUtf8(title), parent), name, role);
    f->setGeometry(rect);
    if (points > 0)
        f->setFont(kaiti(points));
    if (caption.isValid()) {
        QPalette palette = f->palette();
        palette.setColor(QPalette::WindowText, caption);
        f->setPalette(palette);
    }
    return f;
}

// Options in one frame share a parent, so Qt makes them mutually exclusive; the speed and mode
// frames choose independently.
QRadioButton *option(QWidget *parent, const char *name, const char *role, QRect rect, const char *text,
                     qreal points)
{
    auto *o = named(new QRadioButton(QString::fromUtf8(text), parent), name, role);
    o->setGeometry(rect);
    o->setFont(kaiti(points));
    setTextColour(o, Blue);
    return o;
}

// A transparent label sized to its text. A point size of 0 keeps the
// inherited font.
QLabel *label(QWidget *parent, const char *name, QPoint topLeft, const char *text, const QColor &colour,
              qreal points = 0, bool bold = false)
{
    // With points at 0, the label takes the parent's font as it is at this moment, set explicitly
    // rather than inherited.
    return makeLabel(parent, name, QString::fromUtf8(text), topLeft, colour,
                     points > 0 ? kaiti(points, bold) : parent->font());
}

// Unlike the other helpers, twipsRect stays in twips. Its size goes unconverted to the PictureBox,
// and only the geometry is turned into pixels here.
PictureBox *picture(QWidget *parent, const char *name, const char *role, QRect twipsRect, qreal points,
                    int textColour, int background = PaperWhite)
{
    auto *p = named(new PictureBox(twipsRect.size(), parent), name, role);
    p->setGeometry(twips(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    Panel &panel = p->panel();
    panel.setFont(kaiti(points));
    panel.setTextColour(textColour);
    panel.setBackgroundColour(background);
    return p;
}

// A panel that presents a character, placed at topLeft in twips.
PictureBox *picture(QWidget *parent, const char *name, const char *role, QPoint topLeft, const PanelShape &shape,
                    int textColour)
{
    // The shape gives the panel's size in twips and its point size; the background stays
    // PaperWhite.
    return picture(parent, name, role, QRect(topLeft, shape.twips), shape.points, textColour);
}

ClickableLineEdit *textBox(QWidget *parent, const char *name, const char *role, QRect rect, const char *text,
                           qreal points)
{
    auto *t = named(new ClickableLineEdit(QString::fromUtf8(text), parent), name, role);
    t->setGeometry(rect);
    t->setFont(kaiti(points));
    return t;
}

} // namespace

// Creation order sets the default stacking, with later siblings on top, and the focus chain.
// Moving a line here changes both.
Form1Controls createForm1Controls(QWidget *form)
{
    Form1Controls c;

    c.startButton = button(form, "Command1", "StartButton", twips(6600, 120, 735, 375), "开始");
    c.stopButton = button(form, "Command2", "StopButton", twips(6600, 600, 735, 375), "停止", true);
    c.exitButton = button(form, "Command6", "ExitButton", twips(6600, 1080, 735, 375), "退出", true);
    c.aboutButton = button(form, "Command3", "AboutButton", twips(5760, 600, 735, 375), "关于");
    c.helpButton = button(form, "Command10", "HelpButton", twips(5760, 1080, 735, 375), "帮助");

    c.speedFrame = frame(form, "Frame2", "SpeedFrame", twips(3120, 0, 1215, 1335), "速度选择", 10.5, Magenta);
    c.slowOption = option(c.speedFrame, "Option3", "SpeedOption", twips(120, 240, 855, 255), "慢速", 12);
    c.mediumOption = option(c.speedFrame, "Option4", "SpeedOption", twips(120, 480, 855, 255), "中速", 12);
    c.fastOption = option(c.speedFrame, "Option5", "SpeedOption", twips(120, 720, 855, 255), "快速", 12);
    c.fastestOption = option(c.speedFrame, "Option6", "SpeedOption", twips(120, 960, 855, 255), "最快", 12);
    // Medium speed and automatic mode are the starting choices.
    c.mediumOption->setChecked(true);

    c.modeFrame = frame(form, "Frame1", "ModeFrame", twips(4440, 0, 1215, 1335), "方式选择", 10.5, Magenta);
    c.automaticOption = option(c.modeFrame, "Option1", "AutomaticMode", twips(120, 360, 975, 285), "自动", 14.25);
    c.manualOption = option(c.modeFrame, "Option2", "ManualMode", twips(120, 840, 975, 285), "手动", 14.25);
    c.automaticOption->setChecked(true);

    c.lessonChoiceFrame = frame(form, "Frame3", "LessonChoiceFrame", twips(360, 720, 2655, 735), "课文选择(手动演示)");

    c.tileHint = label(form, "Label14", twipsPoint(0, 2280), "用鼠标单击生字↑↓", Magenta, 12, true);

    // The picture overloads take their place in twips, so this QPoint is not passed through
    // twipsPoint as the labels' places are.
    c.pinyinPanel = picture(form, "Picture2", "PinyinPanel", QPoint(3480, 2280), PinyinShape, BlueInk);
    c.writingCanvas = picture(form, "Picture1", "WritingCanvas", QPoint(3480, 3600), CanvasShape, StrokeInk);
    c.writingCanvas->panel().setLineStyle(Qt::DotLine);

    c.wordGroupFrame = frame(form, "Frame5", "WordGroupFrame", twips(0, 3360, 3015, 1095), "组词", 14.25, Magenta);
    c.wordGroupPanel =
        picture(c.wordGroupFrame, "Picture4", "WordGroupPanel", QPoint(240, 360), WordGroupShape, BlueInk);

    c.strokeCountFrame = frame(form, "Frame4", "StrokeCountFrame", twips(480, 4560, 1815, 975), "笔画数", 14.25, Magenta);
    c.strokeCountBefore = label(c.strokeCountFrame, "Label5", twipsPoint(120, 480), "共", Magenta, 14.25);
    c.strokeCountPanel =
        picture(c.strokeCountFrame, "Picture3", "StrokeCountPanel", QPoint(600, 360), StrokeCountShape, BlueInk);
    c.strokeCountAfter = label(c.strokeCountFrame, "Label6", twipsPoint(1320, 480), "画", Magenta, 14.25);

    // The border image is made at size × devicePixelRatio, so on a high-DPI screen it has one
    // image pixel per device pixel rather than being scaled up.
    for (PictureBox *panel : {c.pinyinPanel, c.wordGroupPanel, c.strokeCountPanel}) {
        const QSize pixels = panel->size() * panel->panel().devicePixelRatio();
        panel->panel().setBackgroundPicture(decorations::panelBorder(pixels));
        panel->panel().clear();
    }
    c.writingCanvas->panel().clear();

    c.queryFrame = frame(form, "Frame9", "QueryFrame", twips(120, 5640, 3015, 1215), "查询", 0, Magenta);
    c.queryInputFrame = frame(form, "Frame8", "QueryInputFrame", twips(240, 5880, 2775, 855), "输入要演示的汉字", 10.5, Blue);
    // The box and button are also disabled one by one. Qt keeps an explicitly disabled child
    // disabled when its parent is enabled again, so enabling the frame alone does not enable them.
    c.queryInputFrame->setEnabled(false);
    c.queryBox = textBox(c.queryInputFrame, "Text1", "QueryBox", twips(240, 240, 1095, 495), "", 15.75);
    // The query reads the first character only; a bound keeps a flood of
    // typed or pasted text from stalling the window.
    c.queryBox->setMaxLength(QueryBoxMaxLength);
    setTextColour(c.queryBox, Blue);
    c.queryBox->setEnabled(false);
    c.queryButton = button(c.queryInputFrame, "Command11", "QueryButton", twips(1560, 240, 615, 375), "确定");
    c.queryButton->setEnabled(false);

    c.startPositionFrame =
        frame(form, "Frame6", "StartPositionFrame", twips(240, 6960, 2895, 735), "从哪一课开始自动演示", 0, Blue);
    c.volumeBefore = label(c.startPositionFrame, "Label1", twipsPoint(120, 360), "第", Magenta);
    c.startVolumeBox = textBox(c.startPositionFrame, "Text9", "StartVolumeBox", twips(360, 240, 375, 375), "", 10.5);
    c.volumeAfter = label(c.startPositionFrame, "Label2", twipsPoint(840, 360), "册", Magenta);
    // The rule's ends are converted to pixels. It is given a name but no role property.
    c.startPositionRule = named(new LineWidget(QLine(twipsPoint(1200, 240), twipsPoint(1200, 600)),
                                               QColor(128, 128, 255), 2, c.startPositionFrame),
                                "Line1");
    c.lessonBefore = label(c.startPositionFrame, "Label3", twipsPoint(1440, 360), "第", Magenta);
    c.startLessonBox =
        textBox(c.startPositionFrame, "Text7", "StartLessonBox", twips(1680, 240, 735, 375), "01", 14.25);
    c.lessonAfter = label(c.startPositionFrame, "Label4", twipsPoint(2520, 360), "课", Magenta);

    // Controls that lie over a frame's area without belonging to it.
    c.queryInputFrame->raise();
    c.writingCanvas->raise();
    return c;
}

// Every control made here starts hidden. Each is made after all of createForm1Controls' controls,
// so the setTabOrder, raise and stackUnder calls below put it back where it belongs in focus and
// stacking.
void addLaterControls(QWidget *form, Form1Controls &c)
{
    // Each takes the place among its siblings, in stacking and in the focus
    // chain, that it would have had if it had been made with the others.
    c.lessonSelector = named(new LessonSelectorBox(form), "Combo1", "LessonSelector");
    // The edit text is set while the selector is still hidden.
    c.lessonSelector->setMaxVisibleItems(20);
    c.lessonSelector->setGeometry(twips(480, 960, 2415, 300));
    c.lessonSelector->setEditText(QStringLiteral("看图读拼音识字1"));
    c.lessonSelector->hide();
    // The label panel covers the selector's place, 480,960 in twips, but is 375 twips high against
    // the selector's 300. This QRect is in twips, whereas the selector's geometry was converted
    // with twips().
    c.lessonLabelPanel = picture(form, "Picture5", "LessonLabelPanel", QRect(480, 960, 2415, 375), 10.5, StrokeInk);
    c.lessonLabelPanel->panel().clear();
    c.lessonLabelPanel->hide();
    // Puts the selector straight after the manual option in the focus chain, instead of at its
    // end.
    QWidget::setTabOrder(c.manualOption, c.lessonSelector);
    // Both are lifted above the lesson choice frame they lie over. The label panel goes last, so
    // it sits above the selector.
    c.lessonSelector->raise();
    c.lessonLabelPanel->raise();

    // The tile names skip Picture15, which is the lesson number display, and Picture16.
    static constexpr std::array<const char *, 14> tileNames{
        "Picture6",  "Picture7",  "Picture8",  "Picture9",  "Picture10", "Picture11", "Picture12",
        "Picture13", "Picture14", "Picture17", "Picture18", "Picture19", "Picture20", "Picture21"};
    // Places are in twips. The first ten tiles form a row at y 1560, 720 apart. The last four are
    // at y 2640, and the fourteenth starts at 2040, 600 after the thirteenth.
    static constexpr std::array<QPoint, 14> tilePlaces{
        QPoint(0, 1560),    QPoint(720, 1560),  QPoint(1440, 1560), QPoint(2160, 1560), QPoint(2880, 1560),
        QPoint(3600, 1560), QPoint(4320, 1560), QPoint(5040, 1560), QPoint(5760, 1560), QPoint(6480, 1560),
        QPoint(0, 2640),    QPoint(720, 2640),  QPoint(1440, 2640), QPoint(2040, 2640)};
    const QImage ball = decorations::tileBall();
    // c.tiles has 14 entries, the same as both arrays above.
    for (std::size_t i = 0; i < c.tiles.size(); ++i) {
        const QPoint at = tilePlaces[i];
        PictureBox *tile = picture(form, tileNames[i], "LessonTile", QRect(at.x(), at.y(), 615, 615), 24, BlueInk);
        tile->panel().setBackgroundPicture(ball);
        tile->panel().clear();
        tile->hide();
        // Keeps the hint label drawn above any tile it overlaps.
        tile->stackUnder(c.tileHint);
        c.tiles[i] = tile;
    }

    // The text is a child of the canvas and fills the whole canvas, CanvasShape's twips converted
    // to pixels, so showing it covers the drawing.
    c.infoText = named(new QPlainTextEdit(QStringLiteral("Text2"), c.writingCanvas), "Text2", "InfoText");
    c.infoText->setGeometry(twips(0, 0, CanvasShape.twips.width(), CanvasShape.twips.height()));
    c.infoText->setFont(kaiti(10.5));
    c.infoText->setReadOnly(true);
    c.infoText->hide();
    QWidget::setTabOrder(c.lessonSelector, c.infoText);

    // Each display sits exactly over its text box (volume at 360,240 and lesson at 1680,240 in
    // twips). Masking Pink.rgb() with 0xFFFFFF drops the alpha byte, leaving 0xFFC0FF in the same
    // 0xRRGGBB form as BlueInk. stackUnder places each display just below the label made after its
    // box, which is where it would stand had it been made with the box.
    c.volumeDisplay = picture(c.startPositionFrame, "Picture22", "VolumeDisplay", QRect(360, 240, 375, 375), 15,
                              0x400000, Pink.rgb() & 0xFFFFFF);
    c.volumeDisplay->panel().clear();
    c.volumeDisplay->hide();
    c.volumeDisplay->stackUnder(c.volumeAfter);
    c.lessonNumberDisplay = picture(c.startPositionFrame, "Picture15", "LessonNumberDisplay",
                                    QRect(1680, 240, 735, 375), 15.75, BlueInk, Pink.rgb() & 0xFFFFFF);
    c.lessonNumberDisplay->panel().clear();
    c.lessonNumberDisplay->hide();
    c.lessonNumberDisplay->stackUnder(c.lessonAfter);

    // Raised again because every control made here as a child of the form would otherwise lie
    // above the canvas.
    c.writingCanvas->raise();
}

} // namespace tulvane

#include "Form1.h"

#include "AfterFirstPaint.h"
#include "CharacterRecords.h"
#include "ClickableLineEdit.h"
#include "CanvasMenu.h"
#include "Decorations.h"
#include "DictationLink.h"
#include "ExportMenus.h"
#include "FontCheck.h"
#include "Glyph.h"
#include "InfoTexts.h"
#include "InfoWindow.h"
#include "LessonCatalogue.h"
#include "MessageBoxes.h"
#include "Palette.h"
#include "PictureBox.h"
#include "PictureTile.h"
#include "LookupLink.h"
#include "PracticeLink.h"
#include "WalkLink.h"
#include "PupilProgress.h"
#include "SpeechLink.h"
#include "ZinniaRecogniser.h"
#include "QueryScan.h"
#include "SpeedOptions.h"
#include "SystemServices.h"
#include "WindowPanels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace tulvane {

namespace {

const QString WindowTitle = QStringLiteral("Tulvane（2.1）");

// What a user does to a window: what must find it whole.
bool isUserAction(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::DragEnter:
        return true;
    default:
        return false;
    }
}

} // namespace

Form1::Form1(MessageBoxes &boxes, std::function<void(int)> endProgram, Form1Options options)
    : m_boxes(boxes)
    , m_endProgram(std::move(endProgram))
    , m_options(std::move(options))
    , m_windowFont(kaiti(WindowFontPoints))
    , m_pacer(m_options.probeCost)
{
    setObjectName(QStringLiteral("Form1"));
    // The pupil's name is in the title from the start, though the progress
    // comes later.
    setWindowTitle(ProgressLink::startingTitle(WindowTitle, m_options.progress));
    setFont(m_windowFont);
    // A fixed border with a close box only. The client area holds every
    // control whole.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(0, 0, 7695, 7740).size());
    if (const QScreen *screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
        m_pacer.setFrameTime(Pacer::frameTimeFor(screen->refreshRate()));
    }

    {
        // A line edit lays its text out in the application's font before it
        // takes its own; with the window's font there, the default face is
        // not loaded for a first picture that draws nothing in it.
        const QFont applicationFont = QApplication::font();
        QApplication::setFont(m_windowFont);
        m_c = createForm1Controls(this);
        QApplication::setFont(applicationFont);
    }
    m_pauseTimer.setObjectName(QStringLiteral("Timer2"));
    m_pauseTimer.setProperty("role", QStringLiteral("PauseTimer"));
    m_pauseTimer.setInterval(m_options.pauseInterval);
    m_pauseTimer.setStepped(m_options.steppedTimers);

    Stage stage{m_c.writingCanvas->panel(), m_c.pinyinPanel->panel(), m_c.strokeCountPanel->panel(),
                m_c.wordGroupPanel->panel(), m_windowFont};
    DemonstrationHost &host = *this;
    m_demonstration =
        std::make_unique<Demonstration>(stage, m_settings.strides(), m_pauseTimer, host, m_pacer, m_hub, this);
    connect(&m_settings, &DemoSettings::changed, this,
            [this] { m_demonstration->setStrides(m_settings.strides()); });
    // During the strokes the canvas is pushed to the screen once per frame,
    // and pending events are handled then, so the window repaints, the
    // desktop sees it alive and a close request is heard at once; the user's
    // input is held back meanwhile (strokesStarting) and handed back for the
    // pause.
    if (m_options.pacerWait)
        m_pacer.setWait(m_options.pacerWait);
    m_pacer.setFrameHandler([this] {
        m_c.writingCanvas->flush();
        QCoreApplication::processEvents();
    });

    m_info = std::make_unique<InfoWindow>();

    wireSpeedOptions();
    wireQuery();
    wireInformation();

    Initialize();
    Load();
    // The rest, and the progress file with Qt SQL and SQLite, are not needed
    // for the first picture; a user's action that comes before completes the
    // window first.
    qApp->installEventFilter(this);
    runAfterFirstPaint(*this, *this, [this] {
        completeWindow();
        m_progress->open();
    });
}

Form1::~Form1() = default;

void Form1::completeWindow()
{
    if (m_complete)
        return;
    m_complete = true;
    qApp->removeEventFilter(this);

    addLaterControls(this, m_c);
    LessonBoard::Tiles tiles{};
    for (std::size_t i = 0; i < m_c.tiles.size(); ++i) {
        m_tileAdapters.push_back(std::make_unique<PictureTile>(m_c.tiles[i]));
        tiles[i] = m_tileAdapters.back().get();
    }
    m_board = std::make_unique<LessonBoard>(tiles);
    for (const QString &label : LessonCatalogue::labels())
        m_c.lessonSelector->addItem(label);
    // Adding items selects the first; no item is chosen yet, and the
    // selector keeps its own text.
    m_c.lessonSelector->setCurrentIndex(-1);
    m_c.lessonSelector->setEditText(QStringLiteral("看图读拼音识字1"));

    wireBoard();
    m_walkLink = new WalkLink(*this, m_options.demoInterval);
    m_walkLink->walk().timer().setStepped(m_options.steppedTimers);
    wirePractice();
    Q_EMIT completed();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_complete && isUserAction(event) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        completeWindow();
    return QWidget::eventFilter(watched, event);
}

const Form1Controls &Form1::controls() const
{
    const_cast<Form1 *>(this)->completeWindow();
    return m_c;
}

LessonBoard &Form1::board()
{
    completeWindow();
    return *m_board;
}

ProgressLink &Form1::progress()
{
    completeWindow();
    return *m_progress;
}

WalkLink &Form1::walkLink() const
{
    const_cast<Form1 *>(this)->completeWindow();
    return *m_walkLink;
}

void Form1::Initialize()
{
    m_settings.setStrides(StartupStrides);
    // LessonChars is the catalogue's constant table; nothing to fill.
    m_c.startVolumeBox->setVisible(true);
    m_c.startVolumeBox->setText(QStringLiteral("1"));
}

void Form1::Load()
{
    keepOnTop(this);
    m_settings.setAutomatic(true);
    m_settings.setStrides(DefaultSpeed.strides);
}

void Form1::Activate()
{
    m_settings.setStrides(StartupStrides);
    QFont canvasFont = m_c.writingCanvas->panel().font();
    canvasFont.setFamily(KaitiFamily.toString());
    m_c.writingCanvas->panel().setFont(canvasFont);

    if (familyInstalled(QFontDatabase::families(), KaitiFamily.toString()))
        return;
    m_boxes.critical(this, QStringLiteral("警告窗口"),
                     QStringLiteral("系统没有'楷体_GB2312'字体，请安装该字体后再运行。"));
    endProgram(1);
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown for the first time, or again after the information window: the
    // window becomes the program's active window.
    if (!event->spontaneous())
        Activate();
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (m_demonstration->strokesRunning()) {
        // The strokes cannot be interrupted; let them finish at full speed
        // out of sight and end the program right after.
        hide();
        m_pacer.hurry();
        runAfterStrokes([this] { endProgram(0); });
        event->ignore();
        return;
    }
    event->accept();
    endProgram(0);
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    decorations::paintWindowBackground(painter, rect());
}

void Form1::endProgram(int status)
{
    if (m_ending)
        return;
    m_ending = true;
    if (m_walkLink)
        m_walkLink->walk().timer().stop();
    m_demonstration->halt();
    m_info->hide();
    hide();
    m_endProgram(status);
}

// ---- Demonstration host --------------------------------------------------

void Form1::strokesStarting()
{
    m_inputHold.hold();
}

void Form1::strokesFinished()
{
    if (m_ending)
        m_inputHold.drop();
    else
        m_inputHold.release();
    const auto actions = std::exchange(m_afterStrokes, {});
    for (const auto &action : actions)
        action();
}

void Form1::runAfterStrokes(std::function<void()> action)
{
    if (m_demonstration->strokesRunning())
        m_afterStrokes.push_back(std::move(action));
    else
        action();
}

void Form1::enablePauseTimer()
{
    if (!m_pauseTimer.isActive() && !m_ending)
        m_pauseTimer.start();
}

void Form1::showCharacter(const CharacterScript &script)
{
    completeWindow();
    enablePauseTimer();
    m_demonstration->PlayScript(script);
}

// ---- Speed options -------------------------------------------------------

void Form1::wireSpeedOptions()
{
    const std::array options{m_c.slowOption, m_c.mediumOption, m_c.fastOption, m_c.fastestOption};
    static_assert(options.size() == SpeedOptions.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Strides strides = SpeedOptions[i].strides;
        connect(options[i], &QRadioButton::clicked, this, [this, strides] { m_settings.setStrides(strides); });
    }
}

// ---- Query ---------------------------------------------------------------

void Form1::wireQuery()
{
    connect(m_c.queryBox, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_c.queryButton->setEnabled(!text.isEmpty()); });
    connect(m_c.queryBox, &ClickableLineEdit::clicked, this, [this] { m_c.queryBox->clear(); });
    connect(m_c.queryButton, &QPushButton::clicked, this, &Form1::runQuery);
}

void Form1::preparePinyinPanel()
{
    m_c.pinyinPanel->show();
    m_c.pinyinPanel->panel().setPersistent(false);
    m_c.pinyinPanel->panel().setBackgroundColour(PaperWhite);
}

void Form1::runQuery()
{
    completeWindow();
    enablePauseTimer();
    preparePinyinPanel();
    m_c.infoText->hide();
    if (const std::optional<CharacterScript> record = queryRecord(m_c.queryBox->text())) {
        m_demonstration->PlayScript(*record);
    } else if (!m_ending) {
        m_boxes.critical(this, QStringLiteral("错误"), QStringLiteral("抱歉，没有您要演示的汉字"));
        m_c.queryButton->setEnabled(false);
        m_c.queryBox->clear();
    }
}

// ---- Lesson board and tiles ------------------------------------------------

void Form1::wireBoard()
{
    connect(m_c.lessonSelector, &QComboBox::activated, this, [this] {
        m_pauseTimer.stop();
        m_board->SelectLesson(m_c.lessonSelector->currentText());
    });
    for (std::size_t i = 0; i < m_c.tiles.size(); ++i) {
        const int tile = static_cast<int>(i) + 1;
        connect(m_c.tiles[i], &PictureBox::clicked, this, [this, tile] { activateTile(tile); });
    }
}

void Form1::activateTile(int tile)
{
    enablePauseTimer();
    m_c.infoText->hide();
    if (m_settings.automatic())
        return;
    const std::optional<int> lesson = LessonCatalogue::indexOfLabel(m_c.lessonSelector->currentText());
    if (!lesson)
        return;
    if (const std::optional<CharacterScript> record = CharacterRecords::forTile(*lesson, tile))
        m_demonstration->PlayScript(*record);
}

// ---- Help, about and exit --------------------------------------------------

void Form1::wireInformation()
{
    connect(m_c.helpButton, &QPushButton::clicked, this, [this] { showInformation(m_c.helpButton, helpText()); });
    connect(m_c.aboutButton, &QPushButton::clicked, this, [this] { showInformation(m_c.aboutButton, aboutText()); });
    connect(m_info.get(), &InfoWindow::closed, this, [this] {
        runAfterStrokes([this] {
            if (m_ending)
                return;
            show();
            m_c.aboutButton->setText(QStringLiteral("关于"));
            m_c.aboutButton->setEnabled(true);
            m_c.helpButton->setText(QStringLiteral("帮助"));
            m_c.helpButton->setEnabled(true);
        });
    });
    connect(m_c.exitButton, &QPushButton::clicked, this, &Form1::confirmExit);
}

// The canvas's context menu: the practice tools, reading aloud, what can be
// saved or printed, then the handwriting lookup (which also lists pinyin under
// the query box), then dictation (also in the lesson selector's menu). The
// pupil's progress keeps what practice and dictation hand it, marks the tiles,
// runs its review as dictation and adds its entries to the lesson selector's
// menu, below the exports.
void Form1::wirePractice()
{
    const auto voice = [this]() -> std::unique_ptr<SpeechService> {
        return m_options.voice ? m_options.voice() : nullptr;
    };
    m_canvasMenu = new CanvasMenu(*m_c.writingCanvas);
    m_practice = std::make_unique<PracticeLink>(*this, *m_canvasMenu, m_options.practice);
    new SpeechLink(*m_c.writingCanvas, *m_canvasMenu, m_hub, voice(), this);
    new ExportMenus(*m_canvasMenu, *m_c.lessonSelector, m_hub, m_settings, m_boxes, this);
    std::vector<PictureTile *> tiles;
    for (const auto &tile : m_tileAdapters)
        tiles.push_back(tile.get());
    m_progress = new ProgressLink(*this, WindowTitle, *m_c.lessonSelector, std::move(tiles), m_boxes, m_options.progress);
    m_practice->tools().setResultSink(&m_progress->results());
    new LookupLink(*this, *m_canvasMenu, std::make_unique<ZinniaRecogniser>());
    auto *dictation = new DictationLink(*this, *m_canvasMenu, m_progress->results(), voice(), m_options.dictation);
    m_progress->setReviewRunner([dictation](const QStringList &glyphs) { dictation->start(glyphs); });
}

void Form1::showInformation(QPushButton *button, const QString &text)
{
    completeWindow();
    button->setText(QStringLiteral("稍候"));
    button->setEnabled(false);
    m_info->showText(text);
    hide();
}

void Form1::confirmExit()
{
    completeWindow();
    m_walkLink->walk().timer().stop();
    m_pauseTimer.stop();
    if (m_boxes.confirm(this, exitConfirmTitle(), exitConfirmText()))
        endProgram(0);
}

} // namespace tulvane

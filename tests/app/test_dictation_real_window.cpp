// Dictation in a real window on an X server (Xvfb in the test run): the key
// starts it over the selected lesson, the character is written with mouse
// drags made from the stroke data, a wrong stroke is refused, and Esc puts
// the window back as it was. What the pupil sees is judged on the screen's
// own pixels. Skipped when there is no display.

#include "DictationBoard.h"
#include "EspeakSpeech.h"
#include "ClickableLineEdit.h"
#include "Form1Harness.h"
#include "RealDisplayMain.h"
#include "StrokeLibrary.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps what the voice says instead of playing it.
class KeptSamples : public PcmOutput {
public:
    explicit KeptSamples(QByteArray *pcm) : m_pcm(pcm) {}
    bool open(int, int) override { return true; }
    qint64 write(const char *data, qint64 size) override
    {
        m_pcm->append(data, size);
        return size;
    }
    bool drained() const override { return true; }

private:
    QByteArray *m_pcm;
};

std::vector<Stroke> strokesOf(char32_t c)
{
    return StrokeLibrary::builtIn().find(c).value().strokes;
}

// Where a stroke-data point is on the canvas: the em square (1024 units,
// y upwards from 900 at the top) spread over the canvas's square.
QPointF onCanvas(const QWidget *canvas, QPointF data)
{
    const double em = std::min(canvas->width(), canvas->height());
    return {(canvas->width() - em) / 2 + data.x() * em / 1024,
            (canvas->height() - em) / 2 + (900 - data.y()) * em / 1024};
}

// The median's middle point: inside its stroke's ink.
QPoint middleOf(const QWidget *canvas, const Stroke &stroke)
{
    return onCanvas(canvas, stroke.median[stroke.median.size() / 2]).toPoint();
}

// The canvas as the X server shows it.
QImage screenOf(const QWidget *canvas)
{
    const QPoint at = canvas->mapTo(canvas->window(), QPoint(0, 0));
    return canvas->screen()
        ->grabWindow(canvas->window()->winId(), at.x(), at.y(), canvas->width(), canvas->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool isBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

int count(const QImage &image, bool (*colour)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += colour(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// A drag along the median, through its points and halfway between them.
void drag(QWidget *target, const QWidget *canvas, std::vector<QPointF> median)
{
    std::vector<QPoint> path;
    for (std::size_t i = 0; i < median.size(); ++i) {
        if (i > 0)
            path.push_back(onCanvas(canvas, (median[i - 1] + median[i]) / 2).toPoint());
        path.push_back(onCanvas(canvas, median[i]).toPoint());
    }
    QTest::mousePress(target, Qt::LeftButton, {}, path.front());
    for (std::size_t i = 1; i < path.size(); ++i)
        QTest::mouseMove(target, path[i]);
    QTest::mouseRelease(target, Qt::LeftButton, {}, path.back());
}

struct WindowState {
    QList<bool> shown;
    QList<bool> enabled;
    QImage canvas;
    bool operator==(const WindowState &) const = default;
};

WindowState stateOf(const Form1 &form)
{
    const Form1Controls &c = form.controls();
    WindowState state;
    for (QWidget *tile : c.tiles)
        state.shown << tile->isVisible();
    for (QWidget *widget : std::initializer_list<QWidget *>{c.pinyinPanel, c.strokeCountPanel, c.wordGroupPanel})
        state.shown << widget->isVisible();
    for (QWidget *widget : std::initializer_list<QWidget *>{c.queryBox, c.startButton, c.stopButton, c.lessonSelector,
                                                            c.automaticOption, c.manualOption})
        state.enabled << widget->isEnabled();
    state.canvas = screenOf(c.writingCanvas);
    return state;
}

} // namespace

class TestDictationRealWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesTheCharacterRefusesAWrongStrokeAndEscRestores();
    void hintAndSummary();

private:
    QByteArray m_said;
    std::unique_ptr<Form1Harness> m_h;
};

void TestDictationRealWindow::init()
{
    m_said.clear();
    m_h = std::make_unique<Form1Harness>(std::chrono::milliseconds(2), std::chrono::milliseconds(5),
                                         std::chrono::nanoseconds(0), [this](Form1Options &options) {
                                             options.dictation = {std::chrono::milliseconds(30), std::chrono::minutes(5)};
                                             options.voice = [this]() -> std::unique_ptr<SpeechService> {
                                                 return std::make_unique<EspeakSpeech>(VoiceCommand{}, [this] {
                                                     return std::make_unique<KeptSamples>(&m_said);
                                                 });
                                             };
                                         });
    m_h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_h->form.get()));
}

void TestDictationRealWindow::cleanup()
{
    m_h.reset();
}

void TestDictationRealWindow::writesTheCharacterRefusesAWrongStrokeAndEscRestores()
{
    Form1 &form = *m_h->form;
    QWidget *canvas = form.controls().writingCanvas;
    // A character on the canvas, in the manual mode, and the lesson of 山石田土.
    m_h->click("Option2");
    Form1Harness::type(m_h->child<QLineEdit>("Text1"), u"木"_s);
    m_h->click("Command11");
    QTRY_VERIFY(count(screenOf(canvas), isBlue) > 1000);
    m_h->chooseLesson(u"第1册看图读拼音识字3"_s);
    QTest::qWait(50);  // the window settles after the character
    const WindowState before = stateOf(form);

    QTest::keyClick(canvas, Qt::Key_D);
    auto *board = form.findChild<DictationBoard *>(u"DictationBoard"_s);
    QVERIFY(board && board->isVisible());
    QTRY_VERIFY(!m_said.isEmpty());  // the first character is asked for
    // Nothing gives it away: the grid only, no tiles, no query.
    QTRY_COMPARE(count(screenOf(canvas), isBlue), 0);
    for (QWidget *tile : form.controls().tiles)
        QVERIFY(!tile->isVisible());
    QVERIFY(!form.controls().pinyinPanel->isVisible() && !form.controls().wordGroupPanel->isVisible());
    QVERIFY(!form.controls().queryBox->isEnabled());

    // 山 from its stroke data. The first stroke drawn backwards is refused:
    // red for a moment, and not kept.
    const std::vector<Stroke> shan = strokesOf(U'山');
    std::vector<QPointF> backwards = shan[0].median;
    std::reverse(backwards.begin(), backwards.end());
    drag(board, canvas, backwards);
    QTRY_VERIFY(isRed(screenOf(canvas).pixel(middleOf(canvas, shan[0]))));
    QTRY_VERIFY(count(screenOf(canvas), isRed) == 0);
    QVERIFY(!isBlue(screenOf(canvas).pixel(middleOf(canvas, shan[0]))));

    // Each right stroke is written in blue, the strokes after it not yet.
    for (std::size_t s = 0; s < shan.size(); ++s) {
        drag(board, canvas, shan[s].median);
        QTRY_VERIFY(isBlue(screenOf(canvas).pixel(middleOf(canvas, shan[s]))));
        const QImage shown = screenOf(canvas);
        for (std::size_t later = s + 1; later < shan.size(); ++later)
            QVERIFY(!isBlue(shown.pixel(middleOf(canvas, shan[later]))));
    }
    // The answer is said after it has been written; Enter goes on to the
    // next character, on an empty grid again.
    const qsizetype saidBefore = m_said.size();
    QTRY_VERIFY(m_said.size() > saidBefore);
    QTest::keyClick(board, Qt::Key_Return);
    QTRY_COMPARE(count(screenOf(canvas), isBlue), 0);

    // Esc: the window as it was, canvas and all.
    QTest::keyClick(board, Qt::Key_Escape);
    QVERIFY(!board->isVisible());
    QTRY_VERIFY(stateOf(form) == before);
}

void TestDictationRealWindow::hintAndSummary()
{
    Form1 &form = *m_h->form;
    QWidget *canvas = form.controls().writingCanvas;
    auto *link = form.findChild<DictationLink *>(u"DictationLink"_s);
    QVERIFY(link);
    link->start({u"山"_s});
    DictationBoard &board = link->board();
    QVERIFY(board.isVisible());
    const std::vector<Stroke> shan = strokesOf(U'山');
    drag(&board, canvas, shan[0].median);
    // H writes the next stroke for the pupil.
    QTest::keyClick(&board, Qt::Key_H);
    QTRY_VERIFY(isBlue(screenOf(canvas).pixel(middleOf(canvas, shan[1]))));
    QVERIFY(!isBlue(screenOf(canvas).pixel(middleOf(canvas, shan[2]))));
    drag(&board, canvas, shan[2].median);
    QTest::mouseClick(board.findChild<QPushButton *>(u"DictationNext"_s), Qt::LeftButton);

    // The summary: helped, and offered again.
    QListWidget &summary = board.summaryList();
    QTRY_VERIFY(summary.isVisible());
    QCOMPARE(summary.count(), 1);
    QCOMPARE(summary.item(0)->text(), u"山\n提示"_s);
    auto *repeat = board.findChild<QPushButton *>(u"DictationRepeat"_s);
    QVERIFY(repeat->isVisible() && repeat->isEnabled());
    QTest::mouseClick(repeat, Qt::LeftButton);
    QTRY_VERIFY(!summary.isVisible());
    QTRY_COMPARE(count(screenOf(canvas), isBlue), 0);
    QTest::mouseClick(board.findChild<QPushButton *>(u"DictationSayAgain"_s), Qt::LeftButton);
    QTest::keyClick(&board, Qt::Key_Escape);
    QVERIFY(!link->running());
}

TULVANE_REAL_DISPLAY_MAIN(TestDictationRealWindow)

#include "test_dictation_real_window.moc"

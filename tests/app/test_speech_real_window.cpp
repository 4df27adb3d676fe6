// Reading aloud in a real window on an X server (Xvfb in the test run): R
// says the character on the canvas with the real espeak-ng, and what it
// says is judged by ear, by the tests' own pitch tracker. Skipped when there
// is no display.

#include "EspeakSpeech.h"
#include "Form1Harness.h"
#include "RealDisplayMain.h"
#include "ToneMeter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps what the voice says instead of playing it.
class KeptSamples : public PcmOutput {
public:
    KeptSamples(QByteArray *pcm, int *rate) : m_pcm(pcm), m_rate(rate) {}
    bool open(int rate, int channels) override
    {
        *m_rate = channels == 1 ? rate : -1;
        return true;
    }
    qint64 write(const char *data, qint64 size) override
    {
        m_pcm->append(data, size);
        return size;
    }
    bool drained() const override { return true; }

private:
    QByteArray *m_pcm;
    int *m_rate;
};

// The program's voice, noting when it has said everything it was asked.
class ListenedVoice : public SpeechService {
public:
    ListenedVoice(QByteArray *pcm, int *rate, int *ended)
        : m_voice(VoiceCommand{}, [pcm, rate] { return std::make_unique<KeptSamples>(pcm, rate); }), m_ended(ended)
    {
    }
    bool available() const override { return m_voice.available(); }
    QString unavailableReason() const override { return m_voice.unavailableReason(); }
    void say(const QList<Utterance> &utterances, std::function<void()> done) override
    {
        m_voice.say(utterances, [this, done] {
            ++*m_ended;
            if (done)
                done();
        });
    }
    void stop() override { m_voice.stop(); }

private:
    EspeakSpeech m_voice;
    int *m_ended;
};

} // namespace

class TestSpeechRealWindow : public QObject {
    Q_OBJECT

private slots:
    void rSaysTheCharacterOnTheCanvas();
};

void TestSpeechRealWindow::rSaysTheCharacterOnTheCanvas()
{
    QByteArray pcm;
    int rate = 0;
    int ended = 0;
    Form1Harness h(std::chrono::milliseconds(2), std::chrono::milliseconds(5), std::chrono::nanoseconds(0),
                   [&](Form1Options &options) {
                       options.voice = [&]() -> std::unique_ptr<SpeechService> {
                           return std::make_unique<ListenedVoice>(&pcm, &rate, &ended);
                       };
                   });
    h.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    h.click("Option2");
    Form1Harness::type(h.child<QLineEdit>("Text1"), u"山"_s);
    h.click("Command11");
    auto *say = h.child<QAction>("SayAction");
    // Written (the canvas menu's entries act once it is), then R.
    QTRY_VERIFY(h.child<QAction>("ReplayAction")->isEnabled());
    QVERIFY(say->isEnabled());
    QTest::keyClick(h.form->controls().writingCanvas, Qt::Key_R);
    QTRY_VERIFY_WITH_TIMEOUT(ended == 1, 10000);
    QVERIFY(rate > 0);
    // The reading on its own, then 山水 and 火山; 山 level each time.
    const QList<QList<int>> heard = tonemeter::tonesByPause(tonemeter::pcmSound(pcm, rate));
    QString shape;
    for (const QList<int> &stretch : heard)
        for (int i = 0; i < stretch.size(); ++i)
            shape += QString::number(stretch[i]) + (i + 1 < stretch.size() ? u" "_s : u" | "_s);
    QVERIFY2(heard.size() == 3, qPrintable(shape));
    QCOMPARE(heard[0], QList<int>{1});
    QCOMPARE(heard[1].value(0), 1);
    QCOMPARE(heard[2].size(), 2);
    QCOMPARE(heard[2].value(1), 1);
}

TULVANE_REAL_DISPLAY_MAIN(TestSpeechRealWindow)

#include "test_speech_real_window.moc"

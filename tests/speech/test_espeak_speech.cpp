// The program's voice with the real espeak-ng, its samples kept instead of
// played, and heard by the tests' own pitch tracker.
#include "EspeakSpeech.h"
#include "SpokenText.h"
#include "ToneMeter.h"

#include <QTest>
#include <QtEndian>

using namespace tulvane;

namespace {

// Keeps what it is given, a little at a time, as a device with a small
// buffer would.
class KeptSamples : public PcmOutput {
public:
    explicit KeptSamples(QByteArray *pcm, int *rate) : m_pcm(pcm), m_rate(rate) {}
    bool open(int rate, int channels) override
    {
        *m_rate = channels == 1 ? rate : -1;
        return true;
    }
    qint64 write(const char *data, qint64 size) override
    {
        const qint64 taken = std::min<qint64>(size, 1024);
        m_pcm->append(data, taken);
        return taken;
    }
    bool drained() const override { return true; }

private:
    QByteArray *m_pcm;
    int *m_rate;
};

} // namespace

class TestEspeakSpeech : public QObject {
    Q_OBJECT
private slots:
    void init();
    void saysTheReadingThenEachWord();
    void stopEndsAtOnceAndSaysDone();
    void aNewRequestReplacesTheOld();
    void missingProgramIsToldAndStillEnds();

private:
    std::unique_ptr<EspeakSpeech> voice(VoiceCommand command = {});
    QByteArray m_pcm;
    int m_rate = 0;
};

std::unique_ptr<EspeakSpeech> TestEspeakSpeech::voice(VoiceCommand command)
{
    return std::make_unique<EspeakSpeech>(std::move(command), [this] { return std::make_unique<KeptSamples>(&m_pcm, &m_rate); });
}

void TestEspeakSpeech::init()
{
    m_pcm.clear();
    m_rate = 0;
}

void TestEspeakSpeech::saysTheReadingThenEachWord()
{
    const auto speech = voice();
    QVERIFY2(speech->available(), qPrintable(speech->unavailableReason()));
    int done = 0;
    speech->say(characterUtterances(QStringLiteral("山"), {QStringLiteral("山水"), QStringLiteral("火山")}), [&done] { ++done; });
    QTRY_COMPARE(done, 1);
    QVERIFY(m_rate > 0);
    // Three stretches of speech: 山, then 山水 and 火山 with two syllables each;
    // every 山 level.
    const QList<QList<int>> heard = tonemeter::tonesByPause(tonemeter::pcmSound(m_pcm, m_rate));
    QCOMPARE(heard.size(), 3);
    QCOMPARE(heard[0], QList<int>{1});
    QCOMPARE(heard[1].size(), 2);
    QCOMPARE(heard[1][0], 1);
    QCOMPARE(heard[2].size(), 2);
    QCOMPARE(heard[2][1], 1);
}

void TestEspeakSpeech::stopEndsAtOnceAndSaysDone()
{
    const auto speech = voice();
    int done = 0;
    QList<Utterance> many;
    for (int i = 0; i < 40; ++i)
        many.append(wordUtterance(QStringLiteral("山水")));
    speech->say(many, [&done] { ++done; });
    QTRY_VERIFY(!m_pcm.isEmpty());
    speech->stop();
    QCOMPARE(done, 1);
    const qsizetype heard = m_pcm.size();
    QCoreApplication::processEvents();
    QCOMPARE(m_pcm.size(), heard);
    QVERIFY(heard < 40 * 22050);  // far less than the 40 words
    speech->stop();
    QCOMPARE(done, 1);
}

void TestEspeakSpeech::aNewRequestReplacesTheOld()
{
    const auto speech = voice();
    int first = 0;
    int second = 0;
    speech->say({wordUtterance(QStringLiteral("山水"))}, [&first] { ++first; });
    speech->say({readingUtterance(QStringLiteral("山"))}, [&second] { ++second; });
    QCOMPARE(first, 1);
    QTRY_COMPARE(second, 1);
    QCOMPARE(first, 1);
    QCOMPARE(tonemeter::tonesByPause(tonemeter::pcmSound(m_pcm, m_rate)), QList<QList<int>>{{1}});
}

void TestEspeakSpeech::missingProgramIsToldAndStillEnds()
{
    VoiceCommand missing;
    missing.program = QStringLiteral("/nonexistent/espeak-ng");
    const auto speech = voice(missing);
    QVERIFY(!speech->available());
    QVERIFY(speech->unavailableReason().contains(QStringLiteral("espeak-ng")));
    QVERIFY(speech->unavailableReason().contains(QStringLiteral("找不到")));
    int done = 0;
    speech->say({readingUtterance(QStringLiteral("山"))}, [&done] { ++done; });
    QTRY_COMPARE(done, 1);
    QVERIFY(m_pcm.isEmpty());
}

QTEST_GUILESS_MAIN(TestEspeakSpeech)
#include "test_espeak_speech.moc"

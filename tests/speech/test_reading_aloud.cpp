// When the character is read aloud, what is said, and the remembered
// choice to read it after writing.
#include "ReadingAloud.h"
#include "SpeechService.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tulvane;

namespace {

// Notes what it is asked to say.
class HeardVoice : public SpeechService {
public:
    bool canSpeak = true;
    QList<QList<Utterance>> said;
    bool available() const override { return canSpeak; }
    QString unavailableReason() const override { return canSpeak ? QString() : QStringLiteral("找不到朗读程序"); }
    void say(const QList<Utterance> &utterances, std::function<void()> done) override
    {
        said.append(utterances);
        if (done)
            done();
    }
    void stop() override {}
};

} // namespace

class TestReadingAloud : public QObject {
    Q_OBJECT
private slots:
    void saysTheReadingThenTheWords();
    void afterWritingIsRemembered();
    void aMissingVoiceIsToldOnce();
};

void TestReadingAloud::saysTheReadingThenTheWords()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    HeardVoice voice;
    ReadingAloud reading(voice, settings);
    // As the lessons keep it, and as the built-in character's panel shows it,
    // with a space after the last word.
    const QStringList group{QStringLiteral("山水，火山"), QStringLiteral("山水，火山 ")};
    for (int i = 0; i < group.size(); ++i) {
        reading.sayCharacter(QStringLiteral("山"), group[i]);
        QCOMPARE(voice.said.size(), 1 + i);
        const QList<Utterance> said = voice.said.last();
        QCOMPARE(said.size(), 3);
        QCOMPARE(said[0].text, QStringLiteral("山"));
        QCOMPARE(said[0].syllables, QStringList{QStringLiteral("shan1")});
        QCOMPARE(said[1].text, QStringLiteral("山水"));
        QCOMPARE(said[1].syllables, (QStringList{QStringLiteral("shan1"), QStringLiteral("shui3")}));
        QCOMPARE(said[2].text, QStringLiteral("火山"));
        QCOMPARE(said[2].syllables, (QStringList{QStringLiteral("huo3"), QStringLiteral("shan1")}));
    }
}

void TestReadingAloud::afterWritingIsRemembered()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    HeardVoice voice;
    {
        QSettings settings(file, QSettings::IniFormat);
        ReadingAloud reading(voice, settings);
        QVERIFY(!reading.afterWriting());
        reading.characterWritten(QStringLiteral("山"), QString());
        QCOMPARE(voice.said.size(), 0);
        reading.setAfterWriting(true);
    }
    QSettings settings(file, QSettings::IniFormat);
    ReadingAloud reading(voice, settings);
    QVERIFY(reading.afterWriting());
    reading.characterWritten(QStringLiteral("水"), QString());
    QCOMPARE(voice.said.size(), 1);
    QCOMPARE(voice.said[0][0].syllables, QStringList{QStringLiteral("shui3")});
}

void TestReadingAloud::aMissingVoiceIsToldOnce()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    HeardVoice voice;
    voice.canSpeak = false;
    ReadingAloud reading(voice, settings);
    QSignalSpy told(&reading, &ReadingAloud::unavailable);
    reading.sayCharacter(QStringLiteral("山"), QString());
    reading.sayCharacter(QStringLiteral("水"), QString());
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toString(), QStringLiteral("找不到朗读程序"));
    QCOMPARE(voice.said.size(), 0);
}

QTEST_GUILESS_MAIN(TestReadingAloud)
#include "test_reading_aloud.moc"

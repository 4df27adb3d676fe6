// tulvane --say TEXT -o FILE.wav, run as a user runs it, without a display:
// the file is heard with the tests' own pitch tracker.

#include "ToneMeter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

class TestSayCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saysTheTones_data();
    void saysTheTones();
    void errors_data();
    void errors();
    void aFifoIsLeftAlone();

private:
    struct Run {
        int status = -1;
        QString err;
    };
    static Run run(const QStringList &arguments);
};

TestSayCommand::Run TestSayCommand::run(const QStringList &arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TULVANE_EXECUTABLE), arguments);
    if (!program.waitForFinished(60000))
        return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardError())};
}

void TestSayCommand::saysTheTones_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("tones");
    QTest::newRow("山: its reading") << u"山"_s << QList<int>{1};
    QTest::newRow("一个: yi rises before a falling tone") << u"一个"_s << QList<int>{2, 4};
    QTest::newRow("大 falls") << u"大"_s << QList<int>{4};
    QTest::newRow("人 rises") << u"人"_s << QList<int>{2};
    QTest::newRow("水 dips") << u"水"_s << QList<int>{3};
}

void TestSayCommand::saysTheTones()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, tones);
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"said.wav"_s);
    const Run result = run({u"--say"_s, text, u"-o"_s, wav});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QVERIFY(result.err.isEmpty());
    QFile file(wav);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A finished file: the sizes in its header are what it holds.
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));
    QCOMPARE(tonemeter::tonesOf(bytes), tones);
}

void TestSayCommand::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no reading") << QStringList{u"--say"_s, u"abc"_s, u"-o"_s, u"@/x.wav"_s} << u"no spoken reading"_s;
    QTest::newRow("empty") << QStringList{u"--say"_s, u" "_s, u"-o"_s, u"@/x.wav"_s} << u"nothing to say"_s;
    QTest::newRow("no -o") << QStringList{u"--say"_s, u"山"_s} << u"-o"_s;
    QTest::newRow("no folder") << QStringList{u"--say"_s, u"山"_s, u"-o"_s, u"@/none/x.wav"_s} << u"cannot write"_s;
}

void TestSayCommand::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    arguments.replaceInStrings(u"@"_s, dir.path());
    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QCOMPARE(result.err.count(u'\n'), 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The voice's file is written as every export is: a target that is not a
// regular file is refused and kept as it was.
void TestSayCommand::aFifoIsLeftAlone()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"x.wav"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Run result = run({u"--say"_s, u"山"_s, u"-o"_s, fifo});
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(u"not a regular file"_s), qPrintable(result.err));
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

QTEST_GUILESS_MAIN(TestSayCommand)
#include "test_say_command.moc"

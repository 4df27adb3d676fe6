// tulvane --report, run as the real program without a display on a progress
// file in a temporary folder: a PDF and a CSV of no file, of an empty one and
// of one with results, made whole or not at all, and its one-line errors.

#include "ProgressStore.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

class TestReportCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void reports_data();
    void reports();
    void errors_data();
    void errors();

private:
    // Runs the program with the temporary folder as its XDG data home.
    int tulvane(const QStringList &arguments, QByteArray *err = nullptr);
    QString dataFile() const { return m_dir->filePath(u"data/tulvane/progress.sqlite"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReportCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

int TestReportCommand::tulvane(const QStringList &arguments, QByteArray *err)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, m_dir->filePath(u"data"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_dir->path());  // private, as Qt wants it
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir->path());
    process.start(QStringLiteral(TULVANE_EXECUTABLE), arguments);
    if (!process.waitForFinished(120000))
        return -1;
    if (err)
        *err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestReportCommand::reports_data()
{
    QTest::addColumn<QString>("file");        // none, empty or filled
    QTest::addColumn<QString>("pupil");       // --pupil, when given
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("mustHold");    // text the file holds (CSV only)

    QTest::newRow("no file, PDF") << u"none"_s << QString() << u"r.pdf"_s << QString();
    QTest::newRow("no file, CSV") << u"none"_s << QString() << u"r.csv"_s << u"第1册看图读拼音识字3,山,未练,0,0,,,否\r\n"_s;
    QTest::newRow("empty file, CSV") << u"empty"_s << QString() << u"R.CSV"_s << u"第1册看图读拼音识字3,山,未练,"_s;
    QTest::newRow("results, PDF") << u"filled"_s << u"小明"_s << u"r.pdf"_s << QString();
    QTest::newRow("results, CSV") << u"filled"_s << u"小明"_s << u"r.csv"_s << u"第1册看图读拼音识字3,山,在学,1,0,第2笔×2,"_s;
    QTest::newRow("the default pupil's") << u"filled"_s << QString() << u"r.csv"_s << u"第1册看图读拼音识字3,山,未练,"_s;
}

void TestReportCommand::reports()
{
    QFETCH(QString, file);
    QFETCH(QString, pupil);
    QFETCH(QString, output);
    QFETCH(QString, mustHold);
    if (file != u"none"_s) {
        ProgressStore store(dataFile());
        QVERIFY(store.isSaving());
        CharacterResult result;
        result.glyph = u"山"_s;
        result.mode = LearningMode::Dictation;
        result.startedAt = QDateTime::currentDateTimeUtc().addDays(-3);
        result.mistakesPerStroke = {0, 2, 0};
        if (file == u"filled"_s)
            QVERIFY(store.record(u"小明"_s, result));
    }
    QStringList arguments{u"--report"_s, u"-o"_s, output};
    if (!pupil.isEmpty())
        arguments << u"--pupil"_s << pupil;
    QByteArray err;
    QCOMPARE(tulvane(arguments, &err), 0);
    QCOMPARE(err, QByteArray());
    QFile made(m_dir->filePath(output));
    QVERIFY(made.open(QIODevice::ReadOnly));
    const QByteArray bytes = made.readAll();
    if (output.endsWith(u".pdf"_s)) {
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    } else {
        QVERIFY(QString::fromUtf8(bytes).contains(mustHold));
    }
    // A report reads and makes no progress file.
    QCOMPARE(QFileInfo::exists(dataFile()), file != u"none"_s);
}

void TestReportCommand::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown pupil") << QStringList{u"--report"_s, u"--pupil"_s, u"小红"_s, u"-o"_s, u"r.pdf"_s}
                                   << u"tulvane: no pupil named '小红' (pupils: 小朋友).\n"_s;
    QTest::newRow("other format") << QStringList{u"--report"_s, u"-o"_s, u"r.txt"_s}
                                  << u"tulvane: --report writes a .pdf or a .csv file, not 'r.txt'.\n"_s;
    QTest::newRow("no file named") << QStringList{u"--report"_s}
                                   << u"tulvane: Option --report needs the file to write, given with -o. See tulvane --help.\n"_s;
    QTest::newRow("name too long") << QStringList{u"--report"_s, u"--pupil"_s, u"一二三四五六七八九十一二三四五六七"_s,
                                                  u"-o"_s, u"r.pdf"_s}
                                   << u"tulvane: Pupil name '一二三四五六七八九十一二三四五六七' is not a short name "
                                      "(1 to 16 characters on one line). See tulvane --help.\n"_s;
    QTest::newRow("pupil for another command") << QStringList{u"--list"_s, u"--pupil"_s, u"小明"_s}
                                               << u"tulvane: Option --pupil applies to --report only. See tulvane --help.\n"_s;
    QTest::newRow("folder in the way") << QStringList{u"--report"_s, u"-o"_s, u"data/r.csv/"_s}
                                       << QString();
}

void TestReportCommand::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QByteArray err;
    QCOMPARE(tulvane(arguments, &err), 2);
    const QString text = QString::fromUtf8(err);
    if (message.isEmpty())
        QCOMPARE(text.count(u'\n'), 1);
    else
        QCOMPARE(text, message);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    QVERIFY(!QFileInfo::exists(dataFile()));
}

QTEST_GUILESS_MAIN(TestReportCommand)
#include "test_report_command.moc"

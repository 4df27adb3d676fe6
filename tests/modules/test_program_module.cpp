// The program's modules: found in the folders given, their entry points
// resolved, and refused with a reason when the file is missing, is not a
// library or is another library. The modules are the ones built next to the
// program.
#include "ExportModule.h"
#include "HandwritingModule.h"
#include "ProgramModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

class TestProgramModule : public QObject {
    Q_OBJECT

private slots:
    void theBuiltModulesAreFoundAfterFoldersWithoutThem();
    void refusedWithAReason_data();
    void refusedWithAReason();
};

void TestProgramModule::theBuiltModulesAreFoundAfterFoldersWithoutThem()
{
    const QTemporaryDir empty;
    const QStringList folders{empty.path(), QStringLiteral(TULVANE_MODULE_BUILD_DIR)};
    QString problem;
    const auto *exporting = static_cast<const ExportEntries *>(loadProgramModule(
        QString::fromLatin1(ExportModuleFile), "export", ExportModuleVersion, folders, &problem));
    QVERIFY2(exporting, qPrintable(problem));
    QVERIFY(exporting->newGifEncoder && exporting->print && exporting->printDialog);
    // A GIF of one white pixel, from the module's own giflib.
    const std::array<QRgb, 2> palette = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    const std::unique_ptr<GifEncoder> gif(exporting->newGifEncoder(QSize(1, 1), palette));
    const std::array<quint8, 1> pixel = {0};
    QVERIFY2(gif->addFrame(pixel, QRect(0, 0, 1, 1), 10, -1), qPrintable(gif->error()));
    QVERIFY(gif->finish().startsWith("GIF89a"));

    const auto *handwriting = static_cast<const HandwritingEntries *>(loadProgramModule(
        QString::fromLatin1(HandwritingModuleFile), "handwriting", HandwritingModuleVersion, folders, &problem));
    QVERIFY2(handwriting, qPrintable(problem));
    QString what;
    QCOMPARE(handwriting->open(QFile::encodeName(empty.filePath(u"no.model"_s)), what), nullptr);
    QVERIFY(!what.isEmpty());

    // Loaded once: the same entry points again.
    QCOMPARE(loadProgramModule(QString::fromLatin1(ExportModuleFile), "export", ExportModuleVersion,
                               {QStringLiteral(TULVANE_MODULE_BUILD_DIR)}),
             exporting);
}

void TestProgramModule::refusedWithAReason_data()
{
    QTest::addColumn<QByteArray>("content");  // of the file in the folder; empty: no file
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no file") << QByteArray() << ExportModuleVersion
                             << u"the export module is missing: no libtulvane-export.so in "_s;
    QTest::newRow("not a library") << QByteArray("not a shared object\n") << ExportModuleVersion
                                   << u"the export module cannot be loaded: "_s;
    // A real library, without the module's entry points.
    QTest::newRow("another library") << QByteArray("zinnia") << ExportModuleVersion
                                     << u"is not the export module of this program"_s;
    // The module of another version of the program.
    QTest::newRow("another version") << QByteArray("module") << ExportModuleVersion + 1
                                     << u"is not the export module of this program"_s;
}

void TestProgramModule::refusedWithAReason()
{
    QFETCH(QByteArray, content);
    QFETCH(int, version);
    QFETCH(QString, reason);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(ExportModuleFile));
    if (content == "zinnia") {
        QVERIFY(QFile::copy(QStringLiteral(TULVANE_OTHER_LIBRARY), path));
    } else if (content == "module") {
        QVERIFY(QFile::copy(QStringLiteral(TULVANE_MODULE_BUILD_DIR "/") + QString::fromLatin1(ExportModuleFile),
                            path));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString problem;
    QCOMPARE(loadProgramModule(QString::fromLatin1(ExportModuleFile), "export", version, {folder.path()}, &problem),
             nullptr);
    QVERIFY2(problem.contains(reason) && !problem.contains(u'\n'), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestProgramModule)
#include "test_program_module.moc"

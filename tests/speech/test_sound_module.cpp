// The sound device's module: found in the folders given, its entry points
// resolved, and refused with a reason when the file is missing or is not
// the program's module. The module is the one built next to the program.
#include "PcmOutput.h"
#include "SoundModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tulvane;

class TestSoundModule : public QObject {
    Q_OBJECT

private slots:
    void theBuiltModuleIsFoundAfterFoldersWithoutIt();
    void refusedWithAReason_data();
    void refusedWithAReason();
};

void TestSoundModule::theBuiltModuleIsFoundAfterFoldersWithoutIt()
{
    QTemporaryDir empty;
    QString problem;
    const SoundModule *module =
        loadSoundModule({empty.path(), QStringLiteral(TULVANE_SOUND_MODULE_DIR)}, &problem);
    QVERIFY2(module, qPrintable(problem));
    QVERIFY(module->deviceExists && module->newOutput);
    // An output of the module: nothing is played before it is opened, and
    // without a device it refuses to open rather than failing later.
    const std::unique_ptr<PcmOutput> output(module->newOutput());
    QVERIFY(output);
    QCOMPARE(output->write("\0\0\0\0", 4), qint64(0));
    QVERIFY(output->drained());
    if (!module->deviceExists())
        QVERIFY(!output->open(22050, 1));
    // Loaded once: the same entry points again.
    QCOMPARE(loadSoundModule({QStringLiteral(TULVANE_SOUND_MODULE_DIR)}), module);
}

void TestSoundModule::refusedWithAReason_data()
{
    QTest::addColumn<QByteArray>("content");  // of the file in the folder; empty: no file
    QTest::addColumn<QString>("reason");
    QTest::newRow("no file") << QByteArray() << QStringLiteral("no libtulvane-sound.so in");
    QTest::newRow("not a library") << QByteArray("not a shared object\n") << QString();
    // A real library, without the module's entry points.
    QTest::newRow("another library") << QByteArray("zinnia") << QStringLiteral("is not the sound module");
}

void TestSoundModule::refusedWithAReason()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(SoundModuleFile));
    if (content == "zinnia") {
        QVERIFY(QFile::copy(QStringLiteral(TULVANE_OTHER_LIBRARY), path));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString problem;
    QCOMPARE(loadSoundModule({folder.path()}, &problem), nullptr);
    QVERIFY(!problem.isEmpty());
    if (!reason.isEmpty())
        QVERIFY2(problem.contains(reason), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestSoundModule)
#include "test_sound_module.moc"

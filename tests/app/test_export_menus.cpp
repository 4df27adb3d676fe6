// The window's export entries: on the canvas for the character it shows, on
// the lesson selector for its lesson; the file and print dialogs answered by
// the test.

#include "ExportMenus.h"
#include "Form1Harness.h"
#include "PracticeSheet.h"

#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

using namespace tulvane;
using namespace tulvane::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

class FakeDialogs final : public ExportDialogs {
public:
    QString answer;            // the file chosen; empty: cancelled
    QString printTo;           // the PDF the printer writes; empty: cancelled
    QStringList suggestions;   // the names the window suggested

    QString saveFileName(QWidget *, const QString &, const QString &suggested, const QString &) override
    {
        suggestions.append(suggested);
        return answer;
    }
    bool setUpPrinter(QWidget *, QPrinter &printer) override
    {
        if (printTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestExportMenus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entriesFollowWhatIsShown();
    void savesWhatTheEntryNames_data();
    void savesWhatTheEntryNames();
    void cancelAndFailure();
    void printsTheSheet();
    void theRealSaveDialog();

private:
    QAction *action(const char *name) const;
    // Shows 山, lesson 3's first tile, on the canvas, in manual mode.
    bool showCharacter();

    std::unique_ptr<Form1Harness> m_h;
    FakeDialogs *m_dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExportMenus::init()
{
    m_h = std::make_unique<Form1Harness>();
    auto dialogs = std::make_unique<FakeDialogs>();
    m_dialogs = dialogs.get();
    auto *menus = m_h->form->findChild<ExportMenus *>(u"ExportMenus"_s);
    QVERIFY(menus);
    menus->setDialogs(std::move(dialogs));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestExportMenus::cleanup()
{
    m_h.reset();
}

QAction *TestExportMenus::action(const char *name) const
{
    auto *found = m_h->form->findChild<QAction *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no action named %s", name);
    return found;
}

bool TestExportMenus::showCharacter()
{
    m_h->click("Option2");
    m_h->chooseLesson(u"第1册看图读拼音识字3"_s);
    m_h->clickTile(1);
    return QTest::qWaitFor([this] { return action("SaveAnimation")->isEnabled(); });
}

// The canvas's entries wait for a character; the selector's follow the text
// in it, which may name no lesson while it is being typed. The entries are
// in the menus the widgets show.
void TestExportMenus::entriesFollowWhatIsShown()
{
    const QList<const char *> canvasEntries = {"SaveCharacterSheet", "PrintCharacterSheet", "SaveAnimation",
                                               "SaveStrokeStrip"};
    for (const char *name : canvasEntries) {
        QVERIFY2(!action(name)->isEnabled(), name);
        QVERIFY2(m_h->form->controls().writingCanvas->actions().contains(action(name)), name);
    }
    QCOMPARE(m_h->form->controls().writingCanvas->contextMenuPolicy(), Qt::ActionsContextMenu);

    QVERIFY(showCharacter());
    for (const char *name : canvasEntries)
        QVERIFY2(action(name)->isEnabled(), name);

    auto *selector = m_h->child<QComboBox>("Combo1");
    QVERIFY(selector->actions().contains(action("SaveLessonSheet")));
    QVERIFY(action("SaveLessonSheet")->isEnabled());
    selector->setEditText(u"第1册第"_s);
    QVERIFY(!action("SaveLessonSheet")->isEnabled());
    QVERIFY(!action("PrintLessonSheet")->isEnabled());
    selector->setEditText(u"第2册第1课"_s);
    QVERIFY(action("PrintLessonSheet")->isEnabled());
}

void TestExportMenus::savesWhatTheEntryNames_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QByteArray>("format");  // as QImageReader names it; "pdf" for a sheet
    QTest::newRow("character sheet") << u"SaveCharacterSheet"_s << u"山.pdf"_s << QByteArray("pdf");
    QTest::newRow("animation") << u"SaveAnimation"_s << u"山.gif"_s << QByteArray("gif");
    QTest::newRow("stroke strip") << u"SaveStrokeStrip"_s << u"山-笔顺.png"_s << QByteArray("png");
    QTest::newRow("lesson sheet") << u"SaveLessonSheet"_s << u"第1册看图读拼音识字3.pdf"_s << QByteArray("pdf");
}

void TestExportMenus::savesWhatTheEntryNames()
{
    QFETCH(QString, entry);
    QFETCH(QString, suggested);
    QFETCH(QByteArray, format);
    QVERIFY(showCharacter());
    m_dialogs->answer = m_dir->filePath(u"out"_s);
    action(entry.toLatin1().constData())->trigger();

    QCOMPARE(m_dialogs->suggestions, QStringList{suggested});
    QVERIFY(m_h->boxes.shown.isEmpty());
    if (format == "pdf") {
        QVERIFY(contents(m_dialogs->answer).startsWith("%PDF-"));
    } else {
        QImageReader reader(m_dialogs->answer);
        QCOMPARE(reader.format(), format);
        QVERIFY(reader.canRead());
    }
}

// Cancelling the dialog writes nothing and says nothing; a file that cannot
// be written is named in a box, and nothing is left of it.
void TestExportMenus::cancelAndFailure()
{
    QVERIFY(showCharacter());
    m_dialogs->answer.clear();
    action("SaveAnimation")->trigger();
    QCOMPARE(m_dialogs->suggestions.size(), 1);
    QVERIFY(m_h->boxes.shown.isEmpty());

    m_dialogs->answer = m_dir->filePath(u"missing/山.gif"_s);
    action("SaveAnimation")->trigger();
    QCOMPARE(m_h->boxes.shown.size(), 1);
    QCOMPARE(m_h->boxes.shown[0].kind, u"critical"_s);
    QCOMPARE(m_h->boxes.shown[0].title, u"保存失败"_s);
    QVERIFY2(m_h->boxes.shown[0].text.contains(u"山.gif"_s), qPrintable(m_h->boxes.shown[0].text));
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

// The print dialog's printer gets the sheet; cancelling it prints nothing.
void TestExportMenus::printsTheSheet()
{
    QVERIFY(showCharacter());
    action("PrintCharacterSheet")->trigger();
    QVERIFY(QDir(m_dir->path()).isEmpty());

    m_dialogs->printTo = m_dir->filePath(u"printed.pdf"_s);
    action("PrintLessonSheet")->trigger();
    const QByteArray printed = contents(m_dialogs->printTo);
    QVERIFY(printed.startsWith("%PDF-"));
    // Every page of the lesson's sheet.
    auto pages = QRegularExpression(u"/Type\\s*/Page[^s]"_s).globalMatch(QString::fromLatin1(printed));
    int pageCount = 0;
    for (; pages.hasNext(); pages.next())
        ++pageCount;
    QCOMPARE(pageCount, PracticeSheet(lessonSubject(3)).pageCount());
    QVERIFY(m_h->boxes.shown.isEmpty());
}

namespace {

// Answers the next file dialog as a person would: types the name and saves,
// or cancels when there is no name.
void answerTheFileDialog(const QString &typed)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, typed] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        name->setText(typed);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start(0);
}

} // namespace

// The real file dialog: a name typed without an extension gets the type's,
// and saving or cancelling leaves nothing outside the program's folder.
void TestExportMenus::theRealSaveDialog()
{
    const QTemporaryDir config;
    QVERIFY(config.isValid());
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const auto restore = qScopeGuard([&oldConfig] { qputenv("XDG_CONFIG_HOME", oldConfig); });

    QtExportDialogs dialogs;
    const QString suggested = m_dir->filePath(u"山.pdf"_s);
    const auto nothingOutside = [&config] {
        const QStringList names = QDir(config.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        return names.isEmpty() || names == QStringList{u"tulvane"_s};
    };
    answerTheFileDialog(QString());
    QCOMPARE(dialogs.saveFileName(m_h->form.get(), u"保存字帖"_s, suggested, u"PDF (*.pdf)"_s), QString());
    QVERIFY(nothingOutside());
    answerTheFileDialog(u"p"_s);
    QCOMPARE(dialogs.saveFileName(m_h->form.get(), u"保存字帖"_s, suggested, u"PDF (*.pdf)"_s), m_dir->filePath(u"p.pdf"_s));
    answerTheFileDialog(u"q.gif"_s);
    QCOMPARE(dialogs.saveFileName(m_h->form.get(), u"保存动画"_s, suggested, u"GIF (*.gif)"_s), m_dir->filePath(u"q.gif"_s));
    QVERIFY(nothingOutside());
}

QTEST_MAIN(TestExportMenus)
#include "test_export_menus.moc"

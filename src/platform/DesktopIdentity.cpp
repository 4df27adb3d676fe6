#include "DesktopIdentity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <functional>
#include <utility>

namespace tulvane {

namespace {

// Runs a function once, from the event loop, after the first paint event of
// any of the application's windows.
class AfterFirstWindowPaint final : public QObject {
public:
    AfterFirstWindowPaint(QCoreApplication &app, std::function<void()> then)
        : QObject(&app)
        , m_then(std::move(then))
    {
        app.installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType() && static_cast<QWidget *>(object)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_then();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

QString desktopId()
{
    return QStringLiteral(TULVANE_APP_ID);
}

QIcon programIcon()
{
    // The PNGs of dist/icons/hicolor, built in as resources.
    QIcon icon;
    QDirIterator it(QStringLiteral(":/icons"), {desktopId() + QStringLiteral(".png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        icon.addFile(path, QImageReader(path).size());
    }
    return icon;
}

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator *installQtChineseTexts(QCoreApplication &app, const QString &folder)
{
    const QString name = QStringLiteral("qtbase_zh_CN");
    auto *translator = new QTranslator(&app);
    if (!translator->load(name, folder)) {
        qWarning("%s not found in %s: Qt's own buttons stay in English", qPrintable(name),
                 qPrintable(folder));
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void joinDesktop(QApplication &app)
{
    QGuiApplication::setDesktopFileName(desktopId());
    installQtChineseTexts(app);
    // Reading the icon's eight sizes and handing them to the window system
    // costs more than a tenth of the time to the first picture; the window
    // manager shows the icon a frame later instead.
    new AfterFirstWindowPaint(app, [] { QApplication::setWindowIcon(programIcon()); });
}

} // namespace tulvane

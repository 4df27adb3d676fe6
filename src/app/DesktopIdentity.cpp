/*
 * Gives the program its desktop identity: the app id from the build, an icon made from built-in
 * PNG resources, and Qt's Chinese texts for its own controls. joinDesktop applies all three to the
 * application at start.
 */
#include "DesktopIdentity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

namespace tulvane {

QString desktopId()
{
    return QStringLiteral(TULVANE_APP_ID);
}

QIcon programIcon()
{
    // The PNGs of dist/icons/hicolor, built in as resources.
    QIcon icon;
    // Each resource under :/icons named <id>.png, at any depth, is added at its own pixel size, so
    // the icon carries every size found.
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
    // When loading fails, the translator is deleted and nullptr is returned; a caller must check
    // for that before using the result.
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
    QApplication::setWindowIcon(programIcon());
    installQtChineseTexts(app);
}

} // namespace tulvane

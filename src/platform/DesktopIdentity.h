#pragma once

#include <QString>

class QApplication;
class QCoreApplication;
class QIcon;
class QTranslator;

namespace tulvane {

// The program's place on the desktop: the name under which the menu entry,
// the software centre and the icon theme know it, its icon, and Qt's own
// texts in Chinese.

// The program's id, "org.tulvane.Tulvane": it names the installed .desktop
// file, the AppStream listing and the icon.
QString desktopId();

// The program's icon in every size that the package installs.
QIcon programIcon();

// Qt's folder of translations (QLibraryInfo's TranslationsPath).
QString qtTranslationsFolder();

// Installs Qt's own Chinese texts, qtbase_zh_CN from the folder, so that the
// standard buttons of message boxes read "确定" and "取消". The program's
// own texts are Chinese already and are not translated. The translator
// belongs to the application; returns it, or nullptr when the file is
// missing, which is only logged.
QTranslator *installQtChineseTexts(QCoreApplication &app, const QString &folder = qtTranslationsFolder());

// Start-up: the desktop file name and Qt's Chinese texts at once, and the
// windows' icon as soon as the first window has been painted.
void joinDesktop(QApplication &app);

} // namespace tulvane

#include "InfoWindow.h"

#include "InfoTexts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>

namespace tulvane {

namespace {

constexpr int TwipsPerPixel = 15;

constexpr int px(int twips)
{
    return twips / TwipsPerPixel;
}

} // namespace

InfoWindow::InfoWindow(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    // Closing this window never ends the program: the main window comes back.
    setAttribute(Qt::WA_QuitOnClose, false);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 192, 255));
    setPalette(pal);
    setAutoFillBackground(true);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAutoFillBackground(false); // transparent: the window colour shows
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(12);
    m_label->setFont(font);

    applyDesign();
}

void InfoWindow::applyDesign()
{
    setWindowTitle(infoWindowTitle());
    resize(px(WidthTwips), px(HeightTwips));
    m_label->setGeometry(px(LabelLeftTwips), px(LabelTopTwips), px(LabelWidthTwips),
                         px(LabelHeightTwips));
    m_label->clear();
    m_label->setVisible(true);
}

void InfoWindow::centreOnScreen()
{
    const QScreen *scr = screen();
    if (scr == nullptr)
        scr = QGuiApplication::primaryScreen();
    if (scr == nullptr)
        return;
    // The outer size includes the frame once the window manager has given it
    // one; before the first showing it is the window size.
    const QSize outer = frameGeometry().size();
    const QRect area = scr->availableGeometry();
    move(area.topLeft() + QPoint((area.width() - outer.width()) / 2,
                                 (area.height() - outer.height()) / 2));
}

void InfoWindow::showText(const QString &text)
{
    applyDesign();
    m_label->setVisible(true);
    centreOnScreen();
    show();
    centreOnScreen(); // again, now that the frame is known
    raise();
    activateWindow();
    m_label->setText(text);
}

void InfoWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void InfoWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tulvane

#include "AgreementDialog.h"

#include "Decorations.h"
#include "FirstRun.h"
#include "Layout.h"
#include "SystemServices.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <utility>

namespace tulvane {


QString AgreementDialog::termsOfUse()
{
    return QStringLiteral("1．用户不得对本软件进行反向工程或拆解，也不得单独传播或复制本软件的组成部分。\n"
                          "2．本软件不提供任何担保，使用本软件的风险和后果均由用户自行承担。");
}

AgreementDialog::AgreementDialog(std::function<void()> beep,
                                 std::function<QByteArray()> lookUpWindowsDir, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_beep(std::move(beep))
    , m_lookUpWindowsDir(std::move(lookUpWindowsDir))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("欢迎使用Tulvane软件"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(false);
    setFont(songti(9));
    setFixedSize(twipsToPixels(WidthTwips), twipsToPixels(HeightTwips));

    makeLabel(this, "lblVersion", QStringLiteral("V2.1"), twipsPoint(3720, 120), QColor(0, 0, 255),
              kaiti(15));
    makeLabel(this, "lblTitle", QStringLiteral("请仔细阅读以下信息："), twipsPoint(1080, 840),
              QColor(255, 0, 0), kaiti(15.75));

    auto *description = new QLabel(termsOfUse(), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setTextFormat(Qt::PlainText);
    description->setAutoFillBackground(false);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setFont(songti(12));
    setTextColour(description, QColor(255, 0, 255));
    description->setGeometry(twips(840, 1320, 4815, 1440));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twips(1320, 2880, 1935, 975));

    m_disagree = new QRadioButton(QStringLiteral("我不同意"), frame);
    m_disagree->setObjectName(QStringLiteral("Option1"));
    m_disagree->move(twipsPoint(360, 240));
    m_disagree->adjustSize();
    m_agree = new QRadioButton(QStringLiteral("我同意"), frame);
    m_agree->setObjectName(QStringLiteral("Option2"));
    m_agree->move(twipsPoint(360, 600));
    m_agree->adjustSize();
    m_disagree->setChecked(true); // agreeing always takes a click first

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(twips(3960, 3240, 1500, 345));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &AgreementDialog::confirm);

    makeLabel(this, "Label2", QStringLiteral("将屏幕的分别率设置为800×600可以取得较好的界面效果"),
              twipsPoint(360, 4080), QColor(255, 0, 0), songti(10.5));

    // A white horizontal line two pixels thick, from x 120 to x 5669 at y 4560.
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::NoFrame);
    QPalette linePal = line->palette();
    linePal.setColor(QPalette::Window, Qt::white);
    line->setPalette(linePal);
    line->setAutoFillBackground(true);
    line->setGeometry(twipsToPixels(120), twipsToPixels(4560) - 1, twipsToPixels(5669) - twipsToPixels(120), 2);

    makeLabel(this, "Label1", QStringLiteral("本软件是个小巧的绿色软件，可以直接使用，无需安装"),
              twipsPoint(120, 4680), QColor(128, 128, 255), kaiti(12));

    // Place the window relative to the top-left corner of the screen.
    if (const QScreen *scr = QGuiApplication::primaryScreen())
        move(scr->availableGeometry().topLeft() + QPoint(twipsToPixels(LeftTwips), twipsToPixels(TopTwips)));

    // Loading the dialog raises it above all other windows.
    keepOnTop(this);
}

void AgreementDialog::confirm()
{
    if (m_beep)
        m_beep();
    if (m_disagree->isChecked()) {
        emit declined();
        return;
    }
    writeMarker(m_lookUpWindowsDir ? m_lookUpWindowsDir() : QByteArray());
    m_confirmed = true;
    emit agreed();
    close();
}

void AgreementDialog::keyPressEvent(QKeyEvent *event)
{
    // "确定" is the cancel button as well: Esc presses it instead of rejecting.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (m_ok->isVisible() && m_ok->isEnabled())
            m_ok->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AgreementDialog::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted() && !m_confirmed)
        emit dismissed();
}

void AgreementDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The same soft picture as behind the main window.
    QPainter painter(this);
    decorations::paintWindowBackground(painter, rect());
}

} // namespace tulvane

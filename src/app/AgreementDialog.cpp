#include "AgreementDialog.h"

#include "Decorations.h"
#include "FirstRun.h"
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

namespace {

constexpr double TwipsPerPixel = 15.0;

int px(int twips)
{
    return qRound(twips / TwipsPerPixel);
}

QFont face(const QString &family, double points)
{
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

QFont kaiTi(double points)
{
    return face(QStringLiteral("楷体_GB2312"), points);
}

QFont song(double points)
{
    return face(QStringLiteral("宋体"), points);
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

// A label with a transparent background, sized to its text.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int xTwips,
                  int yTwips, const QColor &colour, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(false);
    label->setFont(font);
    setTextColour(label, colour);
    label->move(px(xTwips), px(yTwips));
    label->adjustSize();
    return label;
}

} // namespace

QString AgreementDialog::termsOfUse()
{
    return QStringLiteral("1．用户不得对本软件进行反向工程或拆解，也不得单独传播或复制本软件的组成部分。\n"
                          "2．本软件不提供任何担保，使用本软件的风险和后果均由用户自行承担。");
}

AgreementDialog::AgreementDialog(std::function<void()> beep,
                                 std::function<QString()> lookUpWindowsDir, QWidget *parent)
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
    setFont(song(9));
    setFixedSize(px(WidthTwips), px(HeightTwips));

    makeLabel(this, "lblVersion", QStringLiteral("V2.1"), 3720, 120, QColor(0, 0, 255),
              kaiTi(15));
    makeLabel(this, "lblTitle", QStringLiteral("请仔细阅读以下信息："), 1080, 840,
              QColor(255, 0, 0), kaiTi(15.75));

    auto *description = new QLabel(termsOfUse(), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setTextFormat(Qt::PlainText);
    description->setAutoFillBackground(false);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setFont(song(12));
    setTextColour(description, QColor(255, 0, 255));
    description->setGeometry(px(840), px(1320), px(4815), px(1440));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(px(1320), px(2880), px(1935), px(975));

    m_disagree = new QRadioButton(QStringLiteral("我不同意"), frame);
    m_disagree->setObjectName(QStringLiteral("Option1"));
    m_disagree->move(px(360), px(240));
    m_disagree->adjustSize();
    m_agree = new QRadioButton(QStringLiteral("我同意"), frame);
    m_agree->setObjectName(QStringLiteral("Option2"));
    m_agree->move(px(360), px(600));
    m_agree->adjustSize();
    m_disagree->setChecked(true); // agreeing always takes a click first

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(px(3960), px(3240), px(1500), px(345));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &AgreementDialog::confirm);

    makeLabel(this, "Label2", QStringLiteral("将屏幕的分别率设置为800×600可以取得较好的界面效果"),
              360, 4080, QColor(255, 0, 0), song(10.5));

    // A white horizontal line two pixels thick, from x 120 to x 5669 at y 4560.
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::NoFrame);
    QPalette linePal = line->palette();
    linePal.setColor(QPalette::Window, Qt::white);
    line->setPalette(linePal);
    line->setAutoFillBackground(true);
    line->setGeometry(px(120), px(4560) - 1, px(5669) - px(120), 2);

    makeLabel(this, "Label1", QStringLiteral("本软件是个小巧的绿色软件，可以直接使用，无需安装"),
              120, 4680, QColor(128, 128, 255), kaiTi(12));

    // Place the window relative to the top-left corner of the screen.
    if (const QScreen *scr = QGuiApplication::primaryScreen())
        move(scr->availableGeometry().topLeft() + QPoint(px(LeftTwips), px(TopTwips)));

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
    writeMarker(m_lookUpWindowsDir ? m_lookUpWindowsDir() : QString());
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

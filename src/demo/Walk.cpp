#include "Walk.h"

#include "Panel.h"

#include <QVariant>

namespace tulvane {

namespace {
constexpr double BeforeTheFirstLesson = -5;
}

Walk::Walk(Displays displays, WalkHost &host, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_displays(displays)
    , m_host(host)
    , m_cursor(BeforeTheFirstLesson)
{
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setProperty("role", QStringLiteral("DemoTimer"));
    m_timer.setInterval(interval);
    connect(&m_timer, &Ticker::timeout, this, &Walk::runTick);
}

QString Walk::start(const QString &volumeText, const QString &lessonText)
{
    const WalkStart start = startWalk(volumeText, lessonText, m_cursor);
    m_cursor = start.cursor;
    return start.lessonText;
}

WalkTick Walk::tick(const QString &lessonText)
{
    const WalkTick tick = tickWalk(lessonText, m_cursor);
    m_cursor = ended(tick) ? BeforeTheFirstLesson : tick.cursor;
    return tick;
}

void Walk::runTick()
{
    if (m_tickRunning || !m_host.mayTick())
        return;
    m_tickRunning = true;

    Q_EMIT tickStarting();
    const QString before = m_host.lessonBoxText();
    const WalkTick step = tick(before);
    if (step.normalisedText != before)
        m_host.setLessonBoxText(step.normalisedText);
    if (ended(step)) {
        m_host.setVolumeBoxText(QStringLiteral("1"));
        m_host.setLessonBoxText(QStringLiteral("01"));
        m_tickRunning = false;
        Q_EMIT walkEnded();
        return;
    }
    m_host.setBusy(true);
    if (step.lessonRun)
        m_host.playLesson(*step.lessonRun);
    if (step.lessonText != step.normalisedText)
        m_host.setLessonBoxText(step.lessonText);
    m_host.setBusy(false);
    if (m_host.manualMode())
        m_timer.stop();

    m_tickRunning = false;
}

void Walk::showPosition()
{
    print(positionDisplayTexts(m_cursor));
}

void Walk::showPositionOf(const QString &glyph)
{
    print(lessonPositionTexts(glyph));
}

void Walk::print(const PositionTexts &texts)
{
    m_displays.lesson.clear();
    m_displays.volume.clear();
    if (!texts.volume.isEmpty())
        m_displays.volume.print(texts.volume);
    if (!texts.lesson.isEmpty())
        m_displays.lesson.print(texts.lesson);
}

} // namespace tulvane

#include "Walk.h"

#include "Panel.h"

#include <QVariant>

namespace tulvane {

namespace {
constexpr double BeforeTheFirstLesson = -5;
}

Walk::Walk(Displays displays, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_displays(displays)
    , m_cursor(BeforeTheFirstLesson)
{
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setProperty("role", QStringLiteral("DemoTimer"));
    m_timer.setInterval(interval);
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

#include "HandwritingLookup.h"

#include "LessonWords.h"

#include <algorithm>

namespace tulvane {

HandwritingLookup::HandwritingLookup(const Recogniser &recogniser, int count)
    : m_recogniser(recogniser), m_count(count)
{
}

void HandwritingLookup::press(QPointF point)
{
    if (m_drawing)
        release(point);
    m_strokes.append(InkStroke{point});
    m_drawing = true;
}

void HandwritingLookup::move(QPointF point)
{
    if (m_drawing && m_strokes.last().last() != point)
        m_strokes.last().append(point);
}

void HandwritingLookup::release(QPointF point)
{
    if (!m_drawing)
        return;
    move(point);
    m_drawing = false;
    recognise();
}

void HandwritingLookup::undo()
{
    if (m_strokes.isEmpty())
        return;
    m_strokes.removeLast();
    m_drawing = false;
    recognise();
}

void HandwritingLookup::clear()
{
    m_strokes.clear();
    m_candidates.clear();
    m_drawing = false;
}

void HandwritingLookup::recognise()
{
    m_candidates.clear();
    if (m_strokes.isEmpty() || !m_recogniser.available())
        return;
    m_candidates = m_recogniser.recognise(m_strokes, m_box, m_count);
    std::stable_partition(m_candidates.begin(), m_candidates.end(), [](const Candidate &candidate) {
        const QList<uint> code = candidate.glyph.toUcs4();
        return code.size() == 1 && LessonWords::find(char32_t(code.first())) != nullptr;
    });
}

} // namespace tulvane

#include "AnimationExport.h"

#include "CharacterScript.h"
#include "ExportFiles.h"
#include "GifWriter.h"
#include "InkPalette.h"

#include <algorithm>
#include <vector>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns the canvas's frames into the GIF's: palette indexes of the whole
// picture for the first, and for each later one the smallest rectangle
// around the pixels whose index changed, with the unchanged pixels in it
// transparent. Between frames only a small part of the canvas changes, and
// the canvas tells which: only that part is mapped to the palette and
// compared with what is shown. A run of one colour is mapped once.
class FrameDeltas {
public:
    FrameDeltas(const InkPalette &palette, QSize size)
        : m_palette(palette)
        , m_width(size.width())
        , m_height(size.height())
        , m_transparent(quint8(palette.transparentIndex()))
    {
    }

    bool first() const { return m_shown.empty(); }
    // The first frame's indexes.
    const std::vector<quint8> &start(const QImage &frame)
    {
        m_palette.map(asRgb32(frame), m_shown);
        m_delta.assign(m_shown.size(), m_transparent);
        return m_shown;
    }

    // The changes of a later frame, none of them outside `changed`: the
    // area (empty when none) and the picture's indexes, transparent where
    // unchanged.
    QRect next(const QImage &frame, const QRect &changed)
    {
        const QImage rgb = asRgb32(frame);
        clearDelta();
        const QRect looked = changed & QRect(0, 0, m_width, m_height);
        int left = m_width;
        int right = -1;
        int top = -1;
        int bottom = -1;
        for (int y = looked.top(); y <= looked.bottom(); ++y) {
            const QRgb *now = line(rgb, y);
            quint8 *shown = m_shown.data() + offset(y);
            quint8 *delta = m_delta.data() + offset(y);
            QRgb last = ~now[looked.left()];
            quint8 lastIndex = 0;
            for (int x = looked.left(); x <= looked.right(); ++x) {
                if (now[x] != last) {
                    last = now[x];
                    lastIndex = m_palette.indexOf(last);
                }
                if (shown[x] == lastIndex)
                    continue;
                shown[x] = lastIndex;
                delta[x] = lastIndex;
                left = std::min(left, x);
                right = std::max(right, x);
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        m_dirty = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
        return m_dirty;
    }
    const std::vector<quint8> &delta() const { return m_delta; }

private:
    static QImage asRgb32(const QImage &frame)
    {
        return frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32
                   ? frame
                   : frame.convertToFormat(QImage::Format_RGB32);
    }
    static const QRgb *line(const QImage &rgb, int y) { return reinterpret_cast<const QRgb *>(rgb.constScanLine(y)); }
    std::size_t offset(int y) const { return std::size_t(y) * std::size_t(m_width); }
    // Makes the area of the last delta transparent again.
    void clearDelta()
    {
        for (int y = m_dirty.top(); y <= m_dirty.bottom(); ++y)
            std::fill_n(m_delta.begin() + offset(y) + m_dirty.left(), m_dirty.width(), m_transparent);
    }

    const InkPalette &m_palette;
    int m_width;
    int m_height;
    quint8 m_transparent;
    std::vector<quint8> m_shown;  // what a viewer shows after the frames so far
    std::vector<quint8> m_delta;
    QRect m_dirty;
};

} // namespace

QByteArray animationGif(const CharacterScript &script, const AnimationSettings &settings, QString &error)
{
    const InkPalette palette = InkPalette::canvas();
    const QSize size(settings.size, settings.size);
    GifWriter gif(size, palette.colours());
    FrameDeltas deltas(palette, size);

    const bool played = CharacterAnimation::play(script, settings, [&](const QImage &frame, int delay,
                                                                       const QRect &changed) {
        if (frame.size() != size)
            return false;
        if (deltas.first())
            return gif.addFrame(deltas.start(frame), QRect(QPoint(0, 0), size), delay);
        QRect area = deltas.next(frame, changed);
        if (area.isEmpty())
            area = QRect(0, 0, 1, 1);  // all transparent: the frame only waits
        return gif.addFrame(deltas.delta(), area, delay, palette.transparentIndex());
    });
    if (!played) {
        error = gif.ok() ? u"%1 cannot be animated at %2 pixels"_s.arg(script.Glyph).arg(settings.size)
                         : gif.error();
        return {};
    }
    QByteArray bytes = gif.finish();
    if (bytes.isEmpty())
        error = gif.error();
    return bytes;
}

int animationFrames(const CharacterScript &script, const AnimationSettings &settings, FrameFolder &frames)
{
    int count = 0;
    const bool played = CharacterAnimation::play(script, settings, [&](const QImage &frame, int, const QRect &) {
        ++count;
        return frames.add(frame);
    });
    return played ? count : -1;
}

} // namespace tulvane

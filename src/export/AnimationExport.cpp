#include "AnimationExport.h"

#include "CharacterScript.h"
#include "ExportFiles.h"
#include "GifWriter.h"
#include "InkPalette.h"

#include <vector>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// The smallest rectangle around the pixels that differ between two frames of
// palette indexes, or an empty one.
QRect changedArea(const std::vector<quint8> &before, const std::vector<quint8> &after, int width)
{
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    const int height = int(after.size()) / width;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            if (before[row + std::size_t(x)] != after[row + std::size_t(x)]) {
                left = std::min(left, x);
                right = std::max(right, x);
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QByteArray animationGif(const CharacterScript &script, const AnimationSettings &settings, QString &error)
{
    const InkPalette palette = InkPalette::canvas();
    const int transparent = palette.transparentIndex();
    const QSize size(settings.size, settings.size);
    GifWriter gif(size, palette.colours());
    std::vector<quint8> shown;   // what a viewer shows after the frames so far
    std::vector<quint8> current;
    std::vector<quint8> delta;

    const bool played = CharacterAnimation::play(script, settings, [&](const QImage &frame, int delay) {
        palette.map(frame, current);
        if (shown.empty()) {
            shown = current;
            return gif.addFrame(current, QRect(QPoint(0, 0), size), delay);
        }
        QRect area = changedArea(shown, current, size.width());
        delta.assign(current.size(), quint8(transparent));
        if (area.isEmpty()) {
            area = QRect(0, 0, 1, 1);
        } else {
            for (std::size_t i = 0; i < current.size(); ++i) {
                if (current[i] != shown[i])
                    delta[i] = current[i];
            }
        }
        shown.swap(current);
        return gif.addFrame(delta, area, delay, transparent);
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
    const bool played = CharacterAnimation::play(script, settings, [&](const QImage &frame, int) {
        ++count;
        return frames.add(frame);
    });
    return played ? count : -1;
}

} // namespace tulvane

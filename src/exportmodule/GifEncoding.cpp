#include "ExportModule.h"

#include <gif_lib.h>

#include <array>
#include <memory>
#include <vector>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

int appendTo(GifFileType *gif, const GifByteType *data, int length)
{
    auto *bytes = static_cast<QByteArray *>(gif->UserData);
    bytes->append(reinterpret_cast<const char *>(data), length);
    return length;
}

int powerOfTwoAtLeast(int n)
{
    int size = 2;
    while (size < n)
        size *= 2;
    return size;
}

// The application extension that makes a viewer loop the animation; a count
// of 0 means for ever.
constexpr std::array<GifByteType, 11> LoopApplication = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
constexpr std::array<GifByteType, 3> LoopForever = {1, 0, 0};

struct MapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

struct Closer {
    // Only reached when the file is abandoned: the bytes are thrown away.
    void operator()(GifFileType *gif) const { EGifCloseFile(gif, nullptr); }
};

class GiflibEncoder final : public GifEncoder {
public:
    GiflibEncoder(QSize size, std::span<const QRgb> palette);

    QString error() const override { return m_error; }
    bool addFrame(std::span<const quint8> pixels, QRect area, int delay, int transparent) override;
    QByteArray finish() override;

private:
    bool ok() const { return m_error.isEmpty(); }
    bool check(int result, const char *step);

    QSize m_size;
    QByteArray m_bytes;
    std::unique_ptr<GifFileType, Closer> m_gif;
    int m_paletteSize = 0;
    int m_frames = 0;
    QString m_error;
};

GiflibEncoder::GiflibEncoder(QSize size, std::span<const QRgb> palette) : m_size(size)
{
    if (size.isEmpty() || size.width() > 0xFFFF || size.height() > 0xFFFF) {
        m_error = u"the picture size %1×%2 cannot be stored"_s.arg(size.width()).arg(size.height());
        return;
    }
    if (palette.size() < 2 || palette.size() > 256) {
        m_error = u"a palette of %1 colours cannot be stored"_s.arg(palette.size());
        return;
    }
    m_paletteSize = powerOfTwoAtLeast(int(palette.size()));
    std::vector<GifColorType> colours(std::size_t(m_paletteSize), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                                  GifByteType(qBlue(palette[i]))};
    const std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(m_paletteSize, colours.data()));
    if (!map) {
        m_error = u"no memory for the palette"_s;
        return;
    }

    int status = E_GIF_SUCCEEDED;
    m_gif.reset(EGifOpen(&m_bytes, appendTo, &status));
    if (!m_gif) {
        m_error = u"cannot start the GIF: %1"_s.arg(QString::fromUtf8(GifErrorString(status)));
        return;
    }
    EGifSetGifVersion(m_gif.get(), true);
    if (!check(EGifPutScreenDesc(m_gif.get(), size.width(), size.height(), 8, 0, map.get()), "screen"))
        return;
    check(EGifPutExtensionLeader(m_gif.get(), APPLICATION_EXT_FUNC_CODE), "loop")
        && check(EGifPutExtensionBlock(m_gif.get(), int(LoopApplication.size()), LoopApplication.data()), "loop")
        && check(EGifPutExtensionBlock(m_gif.get(), int(LoopForever.size()), LoopForever.data()), "loop")
        && check(EGifPutExtensionTrailer(m_gif.get()), "loop");
}

bool GiflibEncoder::check(int result, const char *step)
{
    if (result == GIF_OK)
        return true;
    const int code = m_gif ? m_gif->Error : 0;
    m_error = u"%1: %2"_s.arg(QString::fromUtf8(step), QString::fromUtf8(GifErrorString(code)));
    m_gif.reset();
    return false;
}

bool GiflibEncoder::addFrame(std::span<const quint8> pixels, QRect area, int delay, int transparent)
{
    if (!ok() || !m_gif)
        return false;
    const QByteArray step = u"frame %1"_s.arg(m_frames + 1).toUtf8();
    if (pixels.size() != std::size_t(m_size.width()) * std::size_t(m_size.height())
        || area.isEmpty() || !QRect(QPoint(0, 0), m_size).contains(area) || delay < 0 || delay > 0xFFFF
        || transparent < -1 || transparent >= m_paletteSize) {
        m_error = QString::fromUtf8(step) + u": not a frame of this picture"_s;
        m_gif.reset();
        return false;
    }

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    std::array<GifByteType, 4> extension{};
    const auto length = int(EGifGCBToExtension(&control, extension.data()));
    if (!check(EGifPutExtension(m_gif.get(), GRAPHICS_EXT_FUNC_CODE, length, extension.data()), step.constData())
        || !check(EGifPutImageDesc(m_gif.get(), area.x(), area.y(), area.width(), area.height(), false, nullptr),
                  step.constData()))
        return false;

    std::vector<GifPixelType> line(std::size_t(area.width()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto row = pixels.subspan(std::size_t(y) * std::size_t(m_size.width()) + std::size_t(area.x()),
                                        line.size());
        std::copy(row.begin(), row.end(), line.begin());
        if (!check(EGifPutLine(m_gif.get(), line.data(), area.width()), step.constData()))
            return false;
    }
    ++m_frames;
    return true;
}

QByteArray GiflibEncoder::finish()
{
    if (!ok() || !m_gif)
        return {};
    int status = E_GIF_SUCCEEDED;
    // EGifCloseFile frees the handle whatever it returns.
    if (EGifCloseFile(m_gif.release(), &status) != GIF_OK) {
        m_error = u"closing: %1"_s.arg(QString::fromUtf8(GifErrorString(status)));
        return {};
    }
    return std::move(m_bytes);
}

} // namespace

GifEncoder *newGiflibEncoder(QSize size, std::span<const QRgb> palette)
{
    return new GiflibEncoder(size, palette);
}

} // namespace tulvane

#include "SweepAudit.h"

#include "CharacterScript.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "StrokeLibrary.h"
#include "StrokePixelMap.h"
#include "Sweeps.h"
#include "WindowPanels.h"

#include <QImage>

#include <memory>
#include <optional>

namespace tulvane {

namespace {

int colourAt(const QImage &image, int x, int y)
{
    return static_cast<int>(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] & 0x00FFFFFFu);
}

// At the start of each piece, files the pixels that turned blue since the
// previous one under the previous piece. Only the sweeps change the canvas,
// so it looks only where the canvas reports a change, for stamped ink that
// is SweptInk now and was not counted before.
class PieceWatch : public ProbeObserver {
public:
    PieceWatch(Panel &canvas, const QImage &stamped, const StrokePixelMap &map,
               std::vector<SweepAudit::Piece> &pieces)
        : m_canvas(canvas)
        , m_stamped(stamped)
        , m_map(map)
        , m_pieces(pieces)
        , m_counted(static_cast<std::size_t>(stamped.width()) * static_cast<std::size_t>(stamped.height()), false)
    {
        m_canvas.takeChangedRect();
    }
    void probed(qint64 count) override { Q_UNUSED(count); }
    void pieceStarting(StrokeSet strokes) override
    {
        close();
        m_pieces.push_back({strokes, std::vector<int>(static_cast<std::size_t>(m_map.strokeCount()), 0)});
    }
    void close()
    {
        const QRect changed = m_canvas.takeChangedRect() & m_stamped.rect();
        if (m_pieces.empty())
            return;
        const QImage &now = m_canvas.image();
        std::vector<int> &counts = m_pieces.back().perStroke;
        for (int y = changed.top(); y <= changed.bottom(); ++y) {
            for (int x = changed.left(); x <= changed.right(); ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_stamped.width())
                                       + static_cast<std::size_t>(x);
                if (m_counted[at] || colourAt(now, x, y) != SweptInk || colourAt(m_stamped, x, y) != StrokeInk)
                    continue;
                m_counted[at] = true;
                const int stroke = m_map.strokeAt(QPoint(x, y));
                if (stroke >= 0)
                    ++counts[static_cast<std::size_t>(stroke)];
            }
        }
    }

private:
    Panel &m_canvas;
    const QImage &m_stamped;
    const StrokePixelMap &m_map;
    std::vector<SweepAudit::Piece> &m_pieces;
    std::vector<bool> m_counted;
};

} // namespace

double SweepAudit::ownTurnShare(int stroke) const
{
    const auto i = static_cast<std::size_t>(stroke);
    if (stroke < 0 || i >= strokeInk.size() || strokeInk[i] == 0)
        return 0.0;
    return static_cast<double>(ownTurn[i]) / strokeInk[i];
}

int SweepAudit::unanimatedStrokes() const
{
    int count = 0;
    for (int k = 0; k < static_cast<int>(strokeInk.size()); ++k)
        count += ownTurnShare(k) < 0.5;
    return count;
}

int SweepAudit::weakestStroke() const
{
    int weakest = -1;
    for (int k = 0; k < static_cast<int>(strokeInk.size()); ++k) {
        if (weakest < 0 || ownTurnShare(k) < ownTurnShare(weakest))
            weakest = k;
    }
    return weakest;
}

SweepAudit SweepAudit::play(const CharacterScript &script, qint16 sweepStride, qint16 scanStride,
                            qreal devicePixelRatio, bool limited)
{
    SweepAudit audit;
    std::shared_ptr<const CharacterStrokes> strokes = script.Strokes;
    if (!strokes) {
        if (auto found = StrokeLibrary::builtIn().find(script.Glyph.toUcs4().value(0)))
            strokes = std::make_shared<const CharacterStrokes>(std::move(*found));
    }

    WindowPanels<> panels(devicePixelRatio);
    panels.canvas.setFontPointSize(script.GlyphFontSize);
    PresentBeforeStrokes(panels.stage, script);
    const QImage stamped = panels.canvas.image().copy();

    std::optional<StrokePixelMap> map;
    if (strokes)
        map.emplace(*strokes, glyphPlacement(script), stamped);
    SweepEngine engine(panels.canvas, Strides{sweepStride, scanStride});
    std::optional<PieceWatch> watch;
    if (map) {
        watch.emplace(panels.canvas, stamped, *map, audit.pieces);
        engine.setProbeObserver(&*watch);
        if (limited)
            engine.limitToStrokes(&*map);
    }
    engine.run(script.Sweeps);
    if (watch)
        watch->close();

    const int strokeCount = map ? map->strokeCount() : 0;
    audit.strokeInk.assign(static_cast<std::size_t>(strokeCount), 0);
    audit.ownTurn.assign(static_cast<std::size_t>(strokeCount), 0);
    const QImage &swept = panels.canvas.image();
    for (int y = 0; y < stamped.height(); ++y) {
        for (int x = 0; x < stamped.width(); ++x) {
            if (colourAt(stamped, x, y) != StrokeInk)
                continue;
            ++audit.ink;
            audit.blue += colourAt(swept, x, y) == SweptInk;
            const int stroke = map ? map->strokeAt(QPoint(x, y)) : -1;
            if (stroke >= 0)
                ++audit.strokeInk[static_cast<std::size_t>(stroke)];
        }
    }
    for (const Piece &piece : audit.pieces) {
        for (int k = 1; k <= strokeCount; ++k) {
            const int count = piece.perStroke[static_cast<std::size_t>(k - 1)];
            if (piece.strokes.contains(k))
                audit.ownTurn[static_cast<std::size_t>(k - 1)] += count;
            else if (!piece.strokes.empty() && piece.strokes.first() < k)
                audit.early += count;
        }
    }
    return audit;
}

} // namespace tulvane

// How well the built-in scripts write their characters in the face the
// program prints in ("楷体_GB2312", AR PL KaitiM GB), stamped as the program
// stamps it at each record's GlyphFontSize and layout (SweepAudit).
//
// For each record, at each speed's strides and at device pixel ratios 1 and
// 2, it plays the sweeps as the program plays them and prints:
//  - blue: the share of the stamped ink that is SweptInk when the sweeps end,
//    before the final redraw fills in the rest;
//  - unanimated: the strokes less than half of whose ink turned blue in their
//    own turn (by a piece of a step that names the stroke);
//  - weakest stroke: the stroke with the smallest such share, and the share;
//  - early: the share of the ink coloured during an earlier stroke: pixels of
//    stroke k turned blue by a piece that names other strokes only, the
//    first of them before k.
// Strokes are numbered from 1 in writing order, as the stroke data has them.
//
//   script_fit                   every speed, ratios 1 and 2
//   script_fit --unlimited       the same with every step free to recolour
//                                any ink it probes, as the program played
//                                the scripts before their steps named their
//                                strokes
//   script_fit --pieces 3/2 2    for each piece of each step (strides 3/2 at
//                                ratio 2 here), free to recolour any ink, the
//                                pixels it turns blue stroke by stroke: how
//                                the stroke sets of the records are derived
//                                and checked
//
// A line "worst" closes each table.

#include "CharacterScript.h"
#include "ScriptCatalogue.h"
#include "SweepAudit.h"

#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>

using namespace tulvane;

namespace {

struct Speed {
    const char *name;
    qint16 sweep;
    qint16 scan;
};
constexpr Speed Speeds[] = {{"慢速", 3, 2}, {"中速", 5, 3}, {"start-up", 6, 4}, {"快速", 8, 6}, {"最快", 13, 7}};

void printFigures(bool limited)
{
    std::printf("steps %s\n", limited ? "limited to the strokes they name, as the program plays them"
                                       : "free to recolour any ink");
    for (const qreal dpr : {1.0, 2.0}) {
        for (const Speed &speed : Speeds) {
            std::printf("\n%s %d/%d, device pixel ratio %.0f\n\n", speed.name, speed.sweep, speed.scan, dpr);
            std::printf("| character | blue | unanimated | weakest stroke | early |\n|---|---|---|---|---|\n");
            double lowestBlue = 1;
            int mostUnanimated = 0;
            double lowestShare = 1;
            double highestEarly = 0;
            for (const CharacterScript &script : ScriptCatalogue::all()) {
                const SweepAudit audit = SweepAudit::play(script, speed.sweep, speed.scan, dpr, limited);
                const int weakest = audit.weakestStroke();
                std::printf("| %s | %.1f %% | %d | %d: %.1f %% | %.2f %% |\n", qPrintable(script.Glyph),
                            100 * audit.blueShare(), audit.unanimatedStrokes(), weakest + 1,
                            100 * audit.ownTurnShare(weakest), 100 * audit.earlyShare());
                lowestBlue = std::min(lowestBlue, audit.blueShare());
                mostUnanimated = std::max(mostUnanimated, audit.unanimatedStrokes());
                lowestShare = std::min(lowestShare, audit.ownTurnShare(weakest));
                highestEarly = std::max(highestEarly, audit.earlyShare());
            }
            std::printf("| worst | %.1f %% | %d | %.1f %% | %.2f %% |\n", 100 * lowestBlue, mostUnanimated,
                        100 * lowestShare, 100 * highestEarly);
        }
    }
}

void printPieces(qint16 sweep, qint16 scan, qreal dpr)
{
    for (const CharacterScript &script : ScriptCatalogue::all()) {
        const SweepAudit audit = SweepAudit::play(script, sweep, scan, dpr, false);
        std::printf("%s (%zu strokes in the data)\n", qPrintable(script.Glyph), audit.strokeInk.size());
        int number = 0;
        for (const SweepAudit::Piece &piece : audit.pieces) {
            QStringList named;
            for (int k = 1; k <= StrokeSet::MaxStroke; ++k) {
                if (piece.strokes.contains(k))
                    named << QString::number(k);
            }
            QStringList counts;
            for (std::size_t k = 0; k < piece.perStroke.size(); ++k) {
                if (piece.perStroke[k] > 0)
                    counts << QStringLiteral("%1:%2").arg(k + 1).arg(piece.perStroke[k]);
            }
            std::printf("  piece %2d names {%s}, turns blue %s\n", ++number, qPrintable(named.join(u',')),
                        qPrintable(counts.join(u' ')));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The build's own font set-up, which gives "楷体_GB2312" to the face the
    // program ships with, unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", TULVANE_FONTCONFIG_WITH_FONT);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--pieces")) {
        const QStringList strides = args.value(2, QStringLiteral("3/2")).split(u'/');
        printPieces(static_cast<qint16>(strides.value(0).toInt()), static_cast<qint16>(strides.value(1).toInt()),
                    args.value(3, QStringLiteral("2")).toDouble());
        return 0;
    }
    printFigures(!args.contains(QLatin1String("--unlimited")));
    return 0;
}

#include "ZinniaRecogniser.h"

#include "HandwritingModule.h"
#include "InkNormaliser.h"
#include "LessonWords.h"
#include "ShapeMatcher.h"
#include "Glyph.h"
#include "ProgramModule.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// zinnia sees the strokes in a square of this side.
constexpr int Side = 1000;
// Wobbles smaller than this share of the square are smoothed away.
constexpr double SimplifyTolerance = 0.015;
// How many of zinnia's candidates, and of the shape matcher's, are weighed
// again.
constexpr int ZinniaPool = 60;
constexpr int ShapePool = 30;
// Weights of the re-ranking, in units of zinnia's score; measured with
// bench/bench_lookup over characters drawn from the stroke data.
constexpr double LessonBonus = 0.3;
constexpr double ShapeWeight = 10.0;
// What a character zinnia did not name starts from, below its last.
constexpr double NotNamed = 0.5;

} // namespace

QString ZinniaRecogniser::defaultModelPath()
{
    return u"/usr/share/tegaki/models/zinnia/handwriting-zh_CN.model"_s;
}

ZinniaRecogniser::ZinniaRecogniser(const QString &modelPath) : m_modelPath(modelPath) {}

// The model is large (26 MB, most of which zinnia reads as it opens it):
// opened on first use, not with the window.
// zinnia itself is in the handwriting module, loaded then too.
const HandwritingModel *ZinniaRecogniser::model() const
{
    std::call_once(m_opening, [this] {
        if (!QFileInfo(m_modelPath).isFile()) {
            m_reason = u"没有安装手写识别模型，不能认出画的字。请安装 tegaki-zinnia-simplified-chinese。"_s;
            return;
        }
        const HandwritingEntries *module = handwritingModule();
        if (!module) {
            m_reason = u"手写识别模块打不开，不能认出画的字。请重新安装本程序。"_s;
            return;
        }
        QString what;
        m_zinnia.reset(module->open(QFile::encodeName(m_modelPath), what));
        if (!m_zinnia) {
            m_reason = u"手写识别模型打不开，不能认出画的字。"_s;
            if (!what.isEmpty())
                qWarning("ZinniaRecogniser: %s: %s", qPrintable(m_modelPath), qPrintable(what));
        }
    });
    return m_zinnia.get();
}

ZinniaRecogniser::~ZinniaRecogniser() = default;

bool ZinniaRecogniser::available() const
{
    return model() != nullptr;
}

QString ZinniaRecogniser::unavailableReason() const
{
    model();
    return m_reason;
}

QList<Candidate> ZinniaRecogniser::zinniaOnly(const QList<InkStroke> &strokes, int count) const
{
    QList<Candidate> result;
    const QList<InkStroke> ink = simplifyInk(normaliseInk(strokes, Side), SimplifyTolerance * Side);
    const HandwritingModel *zinnia = model();
    if (!zinnia || ink.isEmpty() || count <= 0)
        return result;
    return zinnia->classify(ink, Side, count);
}

QList<Candidate> ZinniaRecogniser::recognise(const QList<InkStroke> &strokes, QSizeF, int count) const
{
    QList<Candidate> ranked;
    if (!model() || count <= 0)
        return ranked;
    const QList<Candidate> named = zinniaOnly(strokes, ZinniaPool);
    if (named.isEmpty())
        return ranked;
    const ShapeMatcher &matcher = ShapeMatcher::builtIn();
    QHash<char32_t, double> pool;  // character: zinnia's score
    for (const Candidate &candidate : named) {
        const char32_t code = onlyCharacter(candidate.glyph);
        if (code != 0 && StrokeLibrary::builtIn().contains(code) && !pool.contains(code))
            pool.insert(code, candidate.score);
    }
    const double floor = named.last().score - NotNamed;
    for (const ShapeMatcher::Match &match : matcher.nearest(strokes, ShapePool)) {
        if (!pool.contains(match.character))
            pool.insert(match.character, floor);
    }
    const QList<char32_t> characters = pool.keys();
    const QList<double> distances = matcher.distances(strokes, characters);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        double score = pool.value(characters[i]) - ShapeWeight * distances[i];
        if (LessonWords::find(characters[i]))
            score += LessonBonus;
        ranked.append({QString::fromUcs4(&characters[i], 1), score});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Candidate &a, const Candidate &b) {
        return a.score != b.score ? a.score > b.score : a.glyph < b.glyph;
    });
    if (ranked.size() > count)
        ranked.resize(count);
    return ranked;
}

const HandwritingEntries *handwritingModule(QString *problem)
{
    return programModule<HandwritingEntries>(HandwritingModuleFile, "handwriting", HandwritingModuleVersion, problem);
}

} // namespace tulvane

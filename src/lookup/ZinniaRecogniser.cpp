#include "ZinniaRecogniser.h"

#include "InkNormaliser.h"
#include "LessonWords.h"
#include "ShapeMatcher.h"
#include "Glyph.h"

#include <QFileInfo>
#include <QHash>

#include <zinnia.h>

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
zinnia::Recognizer *ZinniaRecogniser::model() const
{
    std::call_once(m_opening, [this] {
        if (!QFileInfo(m_modelPath).isFile()) {
            m_reason = u"没有安装手写识别模型，不能认出画的字。请安装 tegaki-zinnia-simplified-chinese。"_s;
            return;
        }
        std::unique_ptr<zinnia::Recognizer> zinnia(zinnia::createRecognizer());
        if (!zinnia || !zinnia->open(QFile::encodeName(m_modelPath).constData())) {
            m_reason = u"手写识别模型打不开，不能认出画的字。"_s;
            if (zinnia)
                qWarning("ZinniaRecogniser: %s: %s", qPrintable(m_modelPath), zinnia->what());
            return;
        }
        m_zinnia = std::move(zinnia);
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
    zinnia::Recognizer *zinnia = model();
    if (!zinnia || ink.isEmpty() || count <= 0)
        return result;
    std::unique_ptr<zinnia::Character> character(zinnia::createCharacter());
    character->set_width(Side);
    character->set_height(Side);
    for (qsizetype id = 0; id < ink.size(); ++id) {
        for (const QPointF &p : ink[id])
            character->add(std::size_t(id), int(std::lround(p.x())), int(std::lround(p.y())));
    }
    std::unique_ptr<zinnia::Result> answer(zinnia->classify(*character, std::size_t(count)));
    if (!answer)
        return result;
    for (std::size_t i = 0; i < answer->size(); ++i)
        result.append({QString::fromUtf8(answer->value(i)), double(answer->score(i))});
    return result;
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

} // namespace tulvane

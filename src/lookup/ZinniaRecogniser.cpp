#include "ZinniaRecogniser.h"

#include "InkNormaliser.h"
#include "LessonWords.h"
#include "StrokeLibrary.h"

#include <QFileInfo>
#include <QLineF>

#include <zinnia.h>

#include <algorithm>
#include <cmath>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// zinnia sees the strokes in a square of this side.
constexpr int Side = 1000;
// How many of zinnia's candidates are weighed again.
constexpr int Pool = 60;
// Weights of the re-ranking, in units of zinnia's score; measured with
// bench/bench_lookup over the lesson characters drawn from the stroke data.
constexpr double LessonBonus = 0.3;
constexpr double StrokeCountWeight = 0.15;
constexpr double ShapeWeight = 1.0;

// The stroke data's medians, y downward, centred and scaled as the input is.
QList<InkStroke> dataInk(const CharacterStrokes &character)
{
    QList<InkStroke> ink;
    for (const Stroke &stroke : character.strokes) {
        InkStroke points;
        for (const QPointF &p : stroke.median)
            points.append(QPointF(p.x(), StrokeDataAscender - p.y()));
        ink.append(points);
    }
    return normaliseInk(ink, Side);
}

// How far the drawn strokes are from the character's, in fractions of the
// square: the mean distance of the starts and ends of the strokes they have
// in common, plus a share for each stroke one has more than the other.
double shapeDistance(const QList<InkStroke> &drawn, const QList<InkStroke> &data)
{
    const qsizetype common = std::min(drawn.size(), data.size());
    if (common == 0)
        return 1.0;
    double sum = 0;
    for (qsizetype i = 0; i < common; ++i) {
        sum += QLineF(drawn[i].first(), data[i].first()).length();
        sum += QLineF(drawn[i].last(), data[i].last()).length();
    }
    return sum / (2.0 * double(common) * Side);
}

} // namespace

QString ZinniaRecogniser::defaultModelPath()
{
    return u"/usr/share/tegaki/models/zinnia/handwriting-zh_CN.model"_s;
}

ZinniaRecogniser::ZinniaRecogniser(const QString &modelPath)
{
    if (!QFileInfo(modelPath).isFile()) {
        m_reason = u"没有安装手写识别模型，不能认出画的字。请安装 tegaki-zinnia-simplified-chinese。"_s;
        return;
    }
    std::unique_ptr<zinnia::Recognizer> zinnia(zinnia::createRecognizer());
    if (!zinnia || !zinnia->open(QFile::encodeName(modelPath).constData())) {
        m_reason = u"手写识别模型打不开，不能认出画的字。"_s;
        if (zinnia)
            qWarning("ZinniaRecogniser: %s: %s", qPrintable(modelPath), zinnia->what());
        return;
    }
    m_zinnia = std::move(zinnia);
}

ZinniaRecogniser::~ZinniaRecogniser() = default;

bool ZinniaRecogniser::available() const
{
    return m_zinnia != nullptr;
}

QString ZinniaRecogniser::unavailableReason() const
{
    return m_reason;
}

QList<Candidate> ZinniaRecogniser::zinniaOnly(const QList<InkStroke> &strokes, int count) const
{
    QList<Candidate> result;
    const QList<InkStroke> ink = normaliseInk(strokes, Side);
    if (!m_zinnia || ink.isEmpty() || count <= 0)
        return result;
    std::unique_ptr<zinnia::Character> character(zinnia::createCharacter());
    character->set_width(Side);
    character->set_height(Side);
    for (qsizetype id = 0; id < ink.size(); ++id) {
        for (const QPointF &p : ink[id])
            character->add(std::size_t(id), int(std::lround(p.x())), int(std::lround(p.y())));
    }
    std::unique_ptr<zinnia::Result> answer(m_zinnia->classify(*character, std::size_t(count)));
    if (!answer)
        return result;
    for (std::size_t i = 0; i < answer->size(); ++i)
        result.append({QString::fromUtf8(answer->value(i)), double(answer->score(i))});
    return result;
}

QList<Candidate> ZinniaRecogniser::recognise(const QList<InkStroke> &strokes, QSizeF, int count) const
{
    const QList<InkStroke> ink = normaliseInk(strokes, Side);
    QList<Candidate> pool = zinniaOnly(strokes, Pool);
    const StrokeLibrary &library = StrokeLibrary::builtIn();
    QList<Candidate> ranked;
    for (const Candidate &candidate : pool) {
        const QList<uint> code = candidate.glyph.toUcs4();
        if (code.size() != 1)
            continue;
        const std::optional<CharacterStrokes> data = library.find(char32_t(code.first()));
        if (!data)
            continue;  // the program cannot write it
        const QList<InkStroke> dataStrokes = dataInk(*data);
        double score = candidate.score;
        if (LessonWords::find(data->character))
            score += LessonBonus;
        score -= StrokeCountWeight * std::abs(double(dataStrokes.size() - ink.size()));
        score -= ShapeWeight * shapeDistance(ink, dataStrokes);
        ranked.append({candidate.glyph, score});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    if (ranked.size() > count)
        ranked.resize(std::max(count, 0));
    return ranked;
}

} // namespace tulvane

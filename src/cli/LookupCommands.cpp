#include "Commands.h"

#include "LessonCatalogue.h"
#include "PinyinSearch.h"
#include "HandwritingModule.h"
#include "ZinniaRecogniser.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRectF>
#include <QTextStream>

namespace tulvane::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

int failed(const CommandContext &context, const QString &error)
{
    context.err << "tulvane: " << error << '\n';
    return 2;
}

// Strokes from JSON: [[[x, y], [x, y], ...], ...], numbers only, at least one
// point in every stroke; nullopt with the reason otherwise.
std::optional<QList<InkStroke>> strokesOf(const QByteArray &json, QString &error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = u"not JSON: %1 at offset %2"_s.arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    if (!document.isArray() || document.array().isEmpty()) {
        error = u"expected a list of strokes, [[[x,y],...],...]"_s;
        return std::nullopt;
    }
    QList<InkStroke> strokes;
    for (const QJsonValue &strokeValue : document.array()) {
        const QJsonArray points = strokeValue.toArray();
        if (!strokeValue.isArray() || points.isEmpty()) {
            error = u"stroke %1 is not a list of points"_s.arg(strokes.size() + 1);
            return std::nullopt;
        }
        InkStroke stroke;
        for (const QJsonValue &pointValue : points) {
            const QJsonArray xy = pointValue.toArray();
            if (xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble()) {
                error = u"point %1 of stroke %2 is not [x, y]"_s.arg(stroke.size() + 1).arg(strokes.size() + 1);
                return std::nullopt;
            }
            stroke.append(QPointF(xy[0].toDouble(), xy[1].toDouble()));
        }
        strokes.append(stroke);
    }
    return strokes;
}

} // namespace

int findPinyinCommand(const CommandContext &context)
{
    if (!PinyinSearch::parseQuery(context.value))
        return failed(context, u"'%1' is not pinyin (letters, ü as v, a tone mark or a tone number 1-5 at the end)"_s
                                   .arg(context.value));
    const QList<PinyinCandidate> found = PinyinSearch::find(context.value);
    if (found.isEmpty()) {
        context.err << "tulvane: no character reads " << context.value.trimmed() << '\n';
        return 1;
    }
    for (const PinyinCandidate &candidate : found) {
        context.out << QString::fromUcs4(&candidate.character, 1) << '\t' << candidate.reading;
        if (candidate.lesson)
            context.out << '\t' << LessonCatalogue::label(candidate.lesson);
        context.out << '\n';
    }
    return 0;
}

int recogniseCommand(const CommandContext &context)
{
    QFile file(context.value);
    if (!file.open(QIODevice::ReadOnly))
        return failed(context, u"cannot read %1: %2"_s.arg(context.value, file.errorString()));
    QString error;
    const std::optional<QList<InkStroke>> strokes = strokesOf(file.readAll(), error);
    if (!strokes)
        return failed(context, u"%1: %2"_s.arg(context.value, error));
    // Without the module that holds zinnia the program is not whole.
    if (QString problem; !handwritingModule(&problem))
        return failed(context, problem);
    const ZinniaRecogniser recogniser;
    if (!recogniser.available()) {
        context.err << "tulvane: " << recogniser.unavailableReason() << '\n';
        return 1;
    }
    QRectF box;
    for (const InkStroke &stroke : *strokes) {
        for (const QPointF &p : stroke)
            box |= QRectF(p, QSizeF(1, 1));
    }
    for (const Candidate &candidate : recogniser.recognise(*strokes, box.size(), 10))
        context.out << candidate.glyph << '\n';
    return 0;
}

} // namespace tulvane::cli

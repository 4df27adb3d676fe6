#include "ProgressReport.h"

#include "Glyph.h"
#include "LessonCatalogue.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor WrongInk(220, 0, 0);

QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString wrongStrokesText(const CharacterProgress &character)
{
    QStringList parts;
    for (int stroke : character.mostWrongStrokes(ProgressReport::WrongStrokesShown))
        parts.append(u"第%1笔×%2"_s.arg(stroke + 1).arg(character.mistakesPerStroke[stroke]));
    return parts.join(u' ');
}

// Page geometry in millimetres, turned into the writer's units.
struct Page {
    double unitsPerMm;
    double mm(double millimetres) const { return millimetres * unitsPerMm; }
};

} // namespace

ProgressReport::ProgressReport(const QString &pupil, const QMap<QString, CharacterProgress> &progress,
                               const QDateTime &now)
    : m_pupil(pupil), m_now(now)
{
    QSet<QString> inLessons;
    for (int lesson = 1; lesson <= LessonCatalogue::LessonCount; ++lesson) {
        Section section{LessonCatalogue::label(lesson), {}};
        for (int k = 1; k <= LessonCatalogue::length(lesson); ++k) {
            const QString glyph = LessonCatalogue::character(lesson, k);
            inLessons.insert(glyph);
            const auto found = progress.constFind(glyph);
            section.characters.append(found != progress.cend() ? *found : CharacterProgress{glyph, {}, 0, 0, {}, {}});
        }
        m_sections.append(section);
    }
    Section others{u"其他"_s, {}};
    for (const CharacterProgress &character : progress) {
        if (!inLessons.contains(character.glyph))
            others.characters.append(character);
    }
    if (!others.characters.isEmpty())
        m_sections.append(others);
}

QStringList ProgressReport::dueCharacters() const
{
    QStringList due;
    for (const Section &section : m_sections) {
        for (const CharacterProgress &character : section.characters) {
            if (character.schedule.isDue(m_now) && !due.contains(character.glyph))
                due.append(character.glyph);
        }
    }
    return due;
}

QByteArray ProgressReport::toCsv() const
{
    QString text = u"\uFEFF课文,字,状态,练习次数,一次写对,常错笔画,复习日期,需复习\r\n"_s;
    for (const Section &section : m_sections) {
        for (const CharacterProgress &character : section.characters) {
            const QStringList fields = {
                section.title,
                character.glyph,
                characterStateName(character.state),
                QString::number(character.tries),
                QString::number(character.rightFirstTime),
                wrongStrokesText(character),
                character.schedule.scheduled() ? character.schedule.due().toLocalTime().toString(u"yyyy-MM-dd"_s)
                                               : QString(),
                character.schedule.isDue(m_now) ? u"是"_s : u"否"_s,
            };
            QStringList quoted;
            for (const QString &field : fields)
                quoted.append(csvField(field));
            text += quoted.join(u',') + u"\r\n"_s;
        }
    }
    return text.toUtf8();
}

QImage ProgressReport::wrongStrokeCell(const QString &glyph, int stroke, int size)
{
    const std::optional<CharacterStrokes> strokes = strokesOfGlyph(glyph);
    if (!strokes || stroke < 0 || stroke >= int(strokes->strokes.size()) || size < 8)
        return {};
    QImage cell(size, size, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    painter.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
    painter.setTransform(dataToEmSquare(QPointF(0, 0), size));
    painter.setPen(Qt::NoPen);
    for (int k = 0; k < int(strokes->strokes.size()); ++k) {
        painter.setBrush(k == stroke ? WrongInk : QColor(Qt::black));
        painter.drawPath(strokes->strokes[std::size_t(k)].outline);
    }
    return cell;
}

QByteArray ProgressReport::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(u"学习报告 %1"_s.arg(m_pupil));
        writer.setCreator(u"%1 %2"_s.arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
                              .trimmed());
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const Page page{300.0 / 25.4};
        const double left = page.mm(15);
        const double right = page.mm(210 - 15);
        const double bottom = page.mm(297 - 15);
        double y = page.mm(15);

        const auto font = [&](const QString &family, double points, bool bold = false) {
            QFont f(family);
            f.setPointSizeF(points);
            f.setBold(bold);
            painter.setFont(f);
        };
        const auto text = [&](double x, double top, double height, const QString &line) {
            painter.drawText(QRectF(x, top, right - x, height), Qt::AlignLeft | Qt::AlignVCenter, line);
        };
        const auto room = [&](double height) {
            if (y + height <= bottom)
                return true;
            if (!writer.newPage())
                return false;
            y = page.mm(15);
            return true;
        };

        int known = 0;
        int learning = 0;
        QSet<QString> counted;
        for (const Section &section : m_sections) {
            for (const CharacterProgress &character : section.characters) {
                if (counted.contains(character.glyph))
                    continue;
                counted.insert(character.glyph);
                known += character.state == CharacterState::Known;
                learning += character.state == CharacterState::Learning;
            }
        }
        const QStringList due = dueCharacters();

        painter.setPen(Qt::black);
        font(QString(), 18, true);
        text(left, y, page.mm(10), u"学习报告：%1"_s.arg(m_pupil));
        y += page.mm(11);
        font(QString(), 10);
        text(left, y, page.mm(6),
             u"%1　已会 %2 字，在学 %3 字，需复习 %4 字"_s.arg(m_now.toLocalTime().toString(u"yyyy-MM-dd"_s))
                 .arg(known)
                 .arg(learning)
                 .arg(due.size()));
        y += page.mm(7);
        font(QString(), 10, true);
        text(left, y, page.mm(6), u"需复习："_s);
        font(KaitiFamily.toString(), 12);
        const double dueLeft = left + page.mm(18);
        const QString dueText = due.isEmpty() ? u"（无）"_s : due.join(u' ');
        const QRectF dueBox(dueLeft, y, right - dueLeft, page.mm(40));
        const QRectF dueUsed = painter.boundingRect(dueBox, Qt::TextWordWrap | Qt::TextWrapAnywhere, dueText);
        painter.drawText(dueBox, Qt::TextWordWrap | Qt::TextWrapAnywhere, dueText);
        y += std::max(page.mm(6), dueUsed.height()) + page.mm(4);

        const double rowHeight = page.mm(13);
        const int cellPixels = int(page.mm(11));
        for (const Section &section : m_sections) {
            bool tried = false;
            QString glyphs;
            for (const CharacterProgress &character : section.characters) {
                tried = tried || character.state != CharacterState::NotTried;
                glyphs += character.glyph;
            }
            if (!room(page.mm(8) + (tried ? rowHeight : 0)))
                return {};
            font(QString(), 11, true);
            painter.setPen(QColor(0, 0, 160));
            text(left, y, page.mm(7), section.title);
            painter.setPen(Qt::black);
            if (!tried) {
                font(KaitiFamily.toString(), 12);
                text(left + page.mm(60), y, page.mm(7), glyphs);
                font(QString(), 9);
                text(right - page.mm(15), y, page.mm(7), characterStateName(CharacterState::NotTried));
                y += page.mm(8);
                continue;
            }
            y += page.mm(8);
            for (const CharacterProgress &character : section.characters) {
                if (!room(rowHeight))
                    return {};
                painter.setPen(QColor(200, 200, 200));
                painter.drawLine(QPointF(left, y + rowHeight - 1), QPointF(right, y + rowHeight - 1));
                painter.setPen(Qt::black);
                font(KaitiFamily.toString(), 22);
                text(left + page.mm(2), y, rowHeight, character.glyph);
                font(QString(), 9);
                text(left + page.mm(16), y, rowHeight, characterStateName(character.state));
                if (character.state != CharacterState::NotTried) {
                    text(left + page.mm(30), y, rowHeight,
                         u"练习 %1 次，一次写对 %2 次"_s.arg(character.tries).arg(character.rightFirstTime));
                }
                double x = left + page.mm(85);
                for (int stroke : character.mostWrongStrokes(WrongStrokesShown)) {
                    const QImage cell = wrongStrokeCell(character.glyph, stroke, cellPixels);
                    if (!cell.isNull())
                        painter.drawImage(QPointF(x, y + page.mm(1)), cell);
                    text(x + page.mm(12), y, rowHeight,
                         u"第%1笔×%2"_s.arg(stroke + 1).arg(character.mistakesPerStroke[stroke]));
                    x += page.mm(30);
                }
                if (character.schedule.isDue(m_now)) {
                    painter.setPen(WrongInk);
                    text(right - page.mm(15), y, rowHeight, u"需复习"_s);
                    painter.setPen(Qt::black);
                }
                y += rowHeight;
            }
            y += page.mm(2);
        }
        if (!painter.end())
            return {};
    }
    return bytes;
}

} // namespace tulvane

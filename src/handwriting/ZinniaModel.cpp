#include "HandwritingModule.h"

#include <zinnia.h>

#include <cmath>
#include <memory>

namespace tulvane {
namespace {

class ZinniaModel final : public HandwritingModel {
public:
    explicit ZinniaModel(std::unique_ptr<zinnia::Recognizer> zinnia) : m_zinnia(std::move(zinnia)) {}

    QList<Candidate> classify(const QList<InkStroke> &strokes, int side, int count) const override
    {
        QList<Candidate> result;
        std::unique_ptr<zinnia::Character> character(zinnia::createCharacter());
        character->set_width(std::size_t(side));
        character->set_height(std::size_t(side));
        for (qsizetype id = 0; id < strokes.size(); ++id) {
            for (const QPointF &p : strokes[id])
                character->add(std::size_t(id), int(std::lround(p.x())), int(std::lround(p.y())));
        }
        std::unique_ptr<zinnia::Result> answer(m_zinnia->classify(*character, std::size_t(count)));
        if (!answer)
            return result;
        for (std::size_t i = 0; i < answer->size(); ++i)
            result.append({QString::fromUtf8(answer->value(i)), double(answer->score(i))});
        return result;
    }

private:
    std::unique_ptr<zinnia::Recognizer> m_zinnia;
};

HandwritingModel *open(const QByteArray &path, QString &what)
{
    std::unique_ptr<zinnia::Recognizer> zinnia(zinnia::createRecognizer());
    if (!zinnia)
        return nullptr;
    if (!zinnia->open(path.constData())) {
        what = QString::fromUtf8(zinnia->what());
        return nullptr;
    }
    return new ZinniaModel(std::move(zinnia));
}

const HandwritingEntries Entries{open};

} // namespace
} // namespace tulvane

extern "C" {

Q_DECL_EXPORT int tulvane_handwriting_version()
{
    return tulvane::HandwritingModuleVersion;
}

Q_DECL_EXPORT const void *tulvane_handwriting_entries()
{
    return &tulvane::Entries;
}

} // extern "C"

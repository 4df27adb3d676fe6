#pragma once

#include "Recogniser.h"

#include <QString>

#include <memory>

namespace zinnia {
class Recognizer;
}

namespace tulvane {

// The recogniser of the drawing pad: zinnia with a handwriting model
// (Debian's Simplified Chinese model by default), opened once.
//
// Before zinnia sees them, the strokes are centred and scaled (normaliseInk),
// so where and how large the child draws does not matter. Of zinnia's
// answer only characters the program can write are kept; lesson characters
// and frequent characters are moved up, and a comparison with the stroke
// data (stroke count, where each stroke starts and ends) re-ranks the rest.
class ZinniaRecogniser final : public Recogniser {
public:
    static QString defaultModelPath();

    explicit ZinniaRecogniser(const QString &modelPath = defaultModelPath());
    ~ZinniaRecogniser() override;
    ZinniaRecogniser(const ZinniaRecogniser &) = delete;
    ZinniaRecogniser &operator=(const ZinniaRecogniser &) = delete;

    bool available() const override;
    QString unavailableReason() const override;
    QList<Candidate> recognise(const QList<InkStroke> &strokes, QSizeF box, int count = 10) const override;

    // zinnia's own answer for the normalised strokes, best first, before any
    // re-ranking: for the benchmark's comparison.
    QList<Candidate> zinniaOnly(const QList<InkStroke> &strokes, int count) const;

private:
    std::unique_ptr<zinnia::Recognizer> m_zinnia;
    QString m_reason;
};

} // namespace tulvane

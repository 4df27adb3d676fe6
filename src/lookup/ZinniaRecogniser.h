#pragma once

#include "Recogniser.h"

#include <QString>

#include <memory>
#include <mutex>

namespace tulvane {

class HandwritingModel;

// The recogniser of the drawing pad: zinnia with a handwriting model
// (Debian's Simplified Chinese model by default), opened once, when it is
// first needed; zinnia is in the handwriting module (HandwritingModule.h),
// loaded then too.
//
// Before zinnia sees them, the strokes are centred and scaled (normaliseInk)
// and smoothed (simplifyInk), so where and how large the child draws, and a
// shaky hand, matter little. zinnia's candidates and the nearest characters
// of the shape matcher (ShapeMatcher, over the stroke data's medians in the
// order the lessons teach) are then ranked together: zinnia's score, less the
// distance of the drawing to the character's medians, plus a bonus for lesson
// characters. Only characters the program can write are answered. The
// matcher also finds characters that zinnia's model knows only in another
// stroke order (山 among them).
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

    // zinnia's own answer for the prepared strokes, best first, before any
    // re-ranking: for the benchmark's comparison.
    QList<Candidate> zinniaOnly(const QList<InkStroke> &strokes, int count) const;

private:
    const HandwritingModel *model() const;  // null when it cannot be opened

    QString m_modelPath;
    mutable std::once_flag m_opening;
    mutable std::unique_ptr<const HandwritingModel> m_zinnia;
    mutable QString m_reason;
};

} // namespace tulvane

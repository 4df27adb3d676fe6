#include "ToneMeter.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tonemeter {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

quint16 u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

bool voiced(const Frame &f) { return std::isfinite(f.pitch); }

// The median of the values in w (which it reorders); NaN when empty.
double median(std::vector<double> w)
{
    if (w.empty())
        return kNaN;
    const auto mid = w.begin() + static_cast<std::ptrdiff_t>(w.size() / 2);
    std::nth_element(w.begin(), mid, w.end());
    return *mid;
}

} // namespace

Sound readWav(const QByteArray &bytes)
{
    Sound sound;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return sound;
    int channels = 0;
    int bits = 0;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = u32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (body + 16 > bytes.size() || u16(bytes, body) != 1)
                return sound;
            channels = u16(bytes, body + 2);
            sound.rate = int(u32(bytes, body + 4));
            bits = u16(bytes, body + 14);
        } else if (id == "data") {
            if (channels < 1 || bits != 16 || sound.rate <= 0)
                return {};
            const qsizetype end = (size == 0 || size >= 0x7fff0000u)
                ? bytes.size() : std::min<qsizetype>(bytes.size(), body + size);
            for (qsizetype p = body; p + 2 * channels <= end; p += 2 * channels)
                sound.samples.push_back(float(qint16(u16(bytes, p))) / 32768.0f);
            return sound;
        }
        at = body + size + (size & 1);
    }
    return {};
}

Track pitchTrack(const Sound &sound)
{
    Track track;
    if (sound.rate <= 0)
        return track;
    const int hop = sound.rate / 100;
    const int window = sound.rate * 15 / 1000;  // short, for a pitch that moves fast
    const int minLag = sound.rate / 500;
    const int maxLag = sound.rate / 55;
    const auto &x = sound.samples;
    const int frames = (int(x.size()) - window - maxLag - 1) / hop;
    if (frames <= 0)
        return track;

    double loudest = 0;
    for (int f = 0; f < frames; ++f) {
        double e = 0;
        for (int i = 0; i < window; ++i)
            e += double(x[size_t(f * hop + i)]) * x[size_t(f * hop + i)];
        track.push_back({kNaN, std::sqrt(e / window)});
        loudest = std::max(loudest, track.back().loudness);
    }

    std::vector<double> d(static_cast<size_t>(maxLag + 2));
    for (int f = 0; f < frames; ++f) {
        if (track[size_t(f)].loudness < loudest * 0.05)
            continue;
        const float *s = x.data() + size_t(f * hop);
        // The cumulative mean normalised difference of YIN.
        double running = 0;
        d[0] = 1;
        for (int lag = 1; lag <= maxLag + 1; ++lag) {
            double sum = 0;
            for (int i = 0; i < window; ++i) {
                const double diff = double(s[i]) - s[i + lag];
                sum += diff * diff;
            }
            running += sum;
            d[size_t(lag)] = running > 0 ? sum * lag / running : 1;
        }
        // The first dip under the threshold, else the deepest if it is deep
        // enough to be a voice at all.
        int best = -1;
        int deepest = minLag;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            if (d[size_t(lag)] < d[size_t(deepest)])
                deepest = lag;
            if (d[size_t(lag)] < 0.15) {
                while (lag + 1 <= maxLag && d[size_t(lag + 1)] < d[size_t(lag)])
                    ++lag;
                best = lag;
                break;
            }
        }
        if (best < 0 && d[size_t(deepest)] < 0.4)
            best = deepest;
        if (best < 0)
            continue;
        // Parabolic interpolation between the neighbouring lags.
        const double a = d[size_t(best - 1)], b = d[size_t(best)], c = d[size_t(best + 1)];
        const double denom = a - 2 * b + c;
        const double lag = best + (denom > 0 ? 0.5 * (a - c) / denom : 0.0);
        track[size_t(f)].pitch = 12.0 * std::log2(sound.rate / lag / 55.0);
    }
    return track;
}

QList<Span> syllables(const Track &track)
{
    // The voice stops between syllables for a consonant: 50 ms or more, or
    // 30 ms that fall quiet (a stop's closure). Shorter breaks, such as
    // where a nasal opens into its vowel, are within the syllable.
    double loudest = 0;
    for (const Frame &f : track)
        loudest = std::max(loudest, f.loudness);
    QList<Span> spans;
    const int n = int(track.size());
    int i = 0;
    while (i < n) {
        if (!voiced(track[size_t(i)])) {
            ++i;
            continue;
        }
        Span span{i, i};
        int gap = 0;
        bool quiet = false;
        for (int j = i + 1; j < n && gap < 5 && !(gap >= 3 && quiet); ++j) {
            if (voiced(track[size_t(j)])) {
                span.last = j;
                gap = 0;
                quiet = false;
            } else {
                ++gap;
                quiet = quiet || track[size_t(j)].loudness < 0.1 * loudest;
            }
        }
        if (span.last - span.first + 1 >= 6)
            spans.append(span);
        i = span.last + 1;
    }
    return spans;
}

int toneOf(const Track &track, Span span)
{
    // The vowel: from the first to the last frame at least 15 % as loud as
    // the syllable's loudest.
    double loudest = 0;
    for (int f = span.first; f <= span.last; ++f)
        loudest = std::max(loudest, track[size_t(f)].loudness);
    int first = span.first;
    int last = span.last;
    while (first < last && track[size_t(first)].loudness < 0.15 * loudest)
        ++first;
    while (last > first && track[size_t(last)].loudness < 0.15 * loudest)
        --last;

    // Its pitch, each frame the median of its neighbourhood, leaving out
    // the octave slips of a voice that starts or stops.
    std::vector<double> all;
    for (int f = first; f <= last; ++f)
        if (voiced(track[size_t(f)]))
            all.push_back(track[size_t(f)].pitch);
    const double middle = median(all);
    std::vector<double> pitch;
    for (int f = first; f <= last; ++f) {
        std::vector<double> near;
        for (int g = std::max(first, f - 2); g <= std::min(last, f + 2); ++g) {
            const double p = track[size_t(g)].pitch;
            if (std::isfinite(p) && std::abs(p - middle) < 7)
                near.push_back(p);
        }
        if (!near.empty())
            pitch.push_back(median(near));
    }
    if (pitch.size() < 4)
        return 0;

    const size_t n = pitch.size();
    const auto part = std::ptrdiff_t(std::max<size_t>(1, n / 5));
    const double start = median({pitch.begin(), pitch.begin() + part});
    const double end = median({pitch.end() - part, pitch.end()});
    // Falls, then rises: the dipping tone, whatever the voice did before
    // its fall. Otherwise the way from start to end decides; a pitch that
    // moves less than a semitone and a half is heard as level.
    const auto peak = std::max_element(pitch.begin(), pitch.begin() + std::ptrdiff_t(n * 3 / 5) + 1);
    const auto dip = std::min_element(peak, pitch.end());
    const double dipAt = double(dip - pitch.begin()) / double(n - 1);
    if (dipAt <= 0.8 && *peak - *dip >= 0.7 && end - *dip >= 1.0)
        return 3;
    if (end - start >= 1.5)
        return 2;
    if (start - end >= 1.5)
        return 4;
    return 1;
}

QList<int> tonesOf(const QByteArray &wav)
{
    const Track track = pitchTrack(readWav(wav));
    QList<int> tones;
    for (const Span &span : syllables(track))
        tones.append(toneOf(track, span));
    return tones;
}

Sound pcmSound(const QByteArray &pcm, int rate)
{
    Sound sound;
    sound.rate = rate;
    sound.samples.reserve(std::size_t(pcm.size() / 2));
    for (qsizetype p = 0; p + 1 < pcm.size(); p += 2) {
        sound.samples.push_back(float(qFromLittleEndian<qint16>(pcm.constData() + p)) / 32768.0f);
    }
    return sound;
}

QList<QList<int>> tonesByPause(const QByteArray &wav)
{
    return tonesByPause(readWav(wav));
}

QList<QList<int>> tonesByPause(const Sound &sound)
{
    const Track track = pitchTrack(sound);
    double loudest = 0;
    for (const Frame &f : track)
        loudest = std::max(loudest, f.loudness);
    QList<QList<int>> stretches;
    const int n = int(track.size());
    int f = 0;
    while (f < n) {
        while (f < n && track[size_t(f)].loudness < 0.02 * loudest)
            ++f;
        if (f == n)
            break;
        // The stretch ends where 20 quiet frames in a row begin.
        int end = f;
        int quiet = 0;
        for (int g = f; g < n && quiet < 20; ++g) {
            if (track[size_t(g)].loudness < 0.02 * loudest) {
                ++quiet;
            } else {
                quiet = 0;
                end = g;
            }
        }
        const Track part(track.begin() + f, track.begin() + end + 1);
        QList<int> tones;
        for (const Span &span : syllables(part))
            tones.append(toneOf(part, span));
        stretches.append(tones);
        f = end + 1;
    }
    return stretches;
}

int markedTone(const QString &syllable)
{
    static const QString marks[4] = {
        QStringLiteral("āēīōūǖ"), QStringLiteral("áéíóúǘ"), QStringLiteral("ǎěǐǒǔǚ"), QStringLiteral("àèìòùǜ")};
    for (const QChar c : syllable)
        for (int tone = 0; tone < 4; ++tone)
            if (marks[tone].contains(c))
                return tone + 1;
    return 0;
}

} // namespace tonemeter

// A plain program: the time from asking the voice to say one character to
// its first sample reaching the sound output, with the real espeak-ng. The
// output keeps the samples instead of playing them, so no device is needed;
// a device adds its own buffer on top.
#include "EspeakSpeech.h"
#include "SpokenText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tulvane;

namespace {

class FirstSample : public PcmOutput {
public:
    explicit FirstSample(qint64 *at, const QElapsedTimer *clock) : m_at(at), m_clock(clock) {}
    bool open(int, int) override { return true; }
    qint64 write(const char *, qint64 size) override
    {
        if (*m_at < 0 && size > 0)
            *m_at = m_clock->nsecsElapsed();
        return size;
    }
    bool drained() const override { return true; }

private:
    qint64 *m_at;
    const QElapsedTimer *m_clock;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    qint64 firstAt = -1;
    EspeakSpeech speech({}, [&] { return std::make_unique<FirstSample>(&firstAt, &clock); });
    if (!speech.available()) {
        std::fprintf(stderr, "bench_speech_latency: %s\n", qPrintable(speech.unavailableReason()));
        return 1;
    }
    speech.prepare();
    const QStringList characters{QStringLiteral("山"), QStringLiteral("一"), QStringLiteral("水"), QStringLiteral("大"), QStringLiteral("人")};
    std::vector<double> ms;
    for (int run = 0; run < 50; ++run) {
        // A pupil does not ask twice within half a second; the voice's
        // next process starts meanwhile.
        QThread::msleep(500);
        bool done = false;
        firstAt = -1;
        clock.start();
        speech.say({readingUtterance(characters[run % characters.size()])}, [&done] { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (firstAt < 0) {
            std::fprintf(stderr, "bench_speech_latency: no sample in run %d\n", run);
            return 1;
        }
        ms.push_back(double(firstAt) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("say() to first sample, one character, %zu runs: min %.1f ms, median %.1f ms, "
                "90th percentile %.1f ms, max %.1f ms (target 50 ms)\n",
                ms.size(), ms.front(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    return 0;
}

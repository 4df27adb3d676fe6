#include "Interruption.h"

#include <csignal>

namespace tulvane {

namespace {

constexpr int Watched[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t staging = 0;

void endBy(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void onInterruption(int signal)
{
    if (staging > 0) {
        if (caught == 0)
            caught = signal;
        return;
    }
    endBy(signal);
}

} // namespace

void watchInterruptions()
{
    for (int signal : Watched) {
        struct sigaction action = {};
        action.sa_handler = &onInterruption;
        sigemptyset(&action.sa_mask);
        for (int other : Watched)
            sigaddset(&action.sa_mask, other);
        sigaction(signal, &action, nullptr);
    }
}

int interruptingSignal()
{
    return caught;
}

void endIfInterrupted()
{
    if (caught != 0 && staging == 0)
        endBy(caught);
}

StagingGuard::StagingGuard()
{
    staging = staging + 1;
}

StagingGuard::~StagingGuard()
{
    staging = staging - 1;
}

} // namespace tulvane

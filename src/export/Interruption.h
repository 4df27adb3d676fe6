#pragma once

namespace tulvane {

// What a command does when the user stops it (SIGTERM, SIGINT, SIGHUP):
// while nothing of its own is half-written, the signal ends the program at
// once, as it would without a handler; while a file or folder is being
// staged, the signal is noted and the writer gives up at its next step,
// removes what it staged, and the command ends by the same signal.

// Installs the handlers. For the commands that write files, not the window.
void watchInterruptions();

// The signal caught while staging, or 0.
int interruptingSignal();

// Ends the program by the signal caught while staging, as if the handler
// had never been there; returns when none was caught.
void endIfInterrupted();

// Held while something half-written would be left behind by an abrupt end.
class StagingGuard {
public:
    StagingGuard();
    ~StagingGuard();
    StagingGuard(const StagingGuard &) = delete;
    StagingGuard &operator=(const StagingGuard &) = delete;
};

} // namespace tulvane

#pragma once

#include <QObject>

#include <initializer_list>
#include <vector>

#include <csignal>

class QSocketNotifier;

namespace tulvane {

// Turns Unix signals into a Qt signal on the GUI thread. The handler only
// writes the signal's number to one end of a socket pair; a notifier on the
// other end emits received() from the event loop, where the program can end
// in order. Each handler is installed with SA_RESETHAND: a second signal of
// the same kind, say a second Ctrl-C while the program is still ending, gets
// the default action and ends the process at once.
//
// One watch at a time; the destructor puts the previous handlers back.
class UnixSignalWatch : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatch(std::initializer_list<int> signalNumbers, QObject *parent = nullptr);
    ~UnixSignalWatch() override;

    // Whether the socket pair and every handler were set up.
    bool active() const { return m_active; }

Q_SIGNALS:
    void received(int signalNumber);

private:
    static void handle(int signalNumber);
    void readPending();

    int m_fds[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    std::vector<std::pair<int, struct sigaction>> m_previous;
    bool m_active = false;
};

} // namespace tulvane

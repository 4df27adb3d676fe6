#include "UnixSignalWatch.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tulvane {

namespace {
// The write end, for the handler; -1 while no watch is set up.
volatile sig_atomic_t writeEnd = -1;
} // namespace

UnixSignalWatch::UnixSignalWatch(std::initializer_list<int> signalNumbers, QObject *parent)
    : QObject(parent)
{
    if (writeEnd != -1 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) != 0)
        return;
    // The handler must never wait: a full pipe loses a byte, not the program.
    ::fcntl(m_fds[0], F_SETFL, ::fcntl(m_fds[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(m_fds[1], F_SETFL, ::fcntl(m_fds[1], F_GETFL) | O_NONBLOCK);
    writeEnd = m_fds[0];
    m_notifier = new QSocketNotifier(m_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignalWatch::readPending);

    m_active = true;
    for (const int signalNumber : signalNumbers) {
        struct sigaction action {};
        action.sa_handler = &UnixSignalWatch::handle;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        struct sigaction previous {};
        if (::sigaction(signalNumber, &action, &previous) == 0)
            m_previous.emplace_back(signalNumber, previous);
        else
            m_active = false;
    }
}

UnixSignalWatch::~UnixSignalWatch()
{
    for (const auto &[signalNumber, previous] : m_previous)
        ::sigaction(signalNumber, &previous, nullptr);
    if (m_fds[0] >= 0) {
        writeEnd = -1;
        delete m_notifier;
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
}

void UnixSignalWatch::handle(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (writeEnd >= 0) {
        const ssize_t written = ::write(writeEnd, &byte, 1);
        static_cast<void>(written);
    }
    errno = savedErrno;
}

void UnixSignalWatch::readPending()
{
    unsigned char bytes[16];
    ssize_t n = 0;
    while ((n = ::read(m_fds[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i)
            Q_EMIT received(bytes[i]);
    }
}

} // namespace tulvane

/*
 * Opens, checks and uses Unix domain stream sockets under a time limit. listenAt and connectTo
 * turn a path into an address and return a non-blocking descriptor that the caller then owns, or
 * -1 with errno telling what failed. sendAll and receiveByte try the call first and poll only on
 * EAGAIN, so they need such a descriptor for the deadline to bind them.
 */
#include "shell/unix_socket.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace pix {

namespace {

// nullopt (errno ENAMETOOLONG) when the path does not fit a socket address.
std::optional<sockaddr_un> addressOf(const QString& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    // An equal length is refused too, since the ending zero needs a byte: with Linux's 108-byte
    // sun_path, 107 bytes fit.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

const sockaddr* asSocketAddress(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// Waits until fd is ready for events, or the deadline passes.
bool waitFor(int fd, short events, QDeadlineTimer deadline) {
    for (;;) {
        pollfd wanted{fd, events, 0};
        const int ready = ::poll(&wanted, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        // A signal restarts the wait with what is left of the deadline; a timeout or another error
        // ends it.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// close may set errno itself, which would hide why the bind or connect failed.
void closeKeepingErrno(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

} // namespace

int listenAt(const QString& name, int queue) {
    const std::optional<sockaddr_un> address = addressOf(name);
    if (!address)
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, asSocketAddress(*address), sizeof *address) != 0 || ::listen(fd, queue) != 0) {
        closeKeepingErrno(fd);
        return -1;
    }
    return fd;
}

int connectTo(const QString& name, QDeadlineTimer deadline) {
    const std::optional<sockaddr_un> address = addressOf(name);
    if (!address)
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A blocking connect waits its turn in the listener's queue, first come first served, where
    // a retrying one would race every other client for each free place.
    const qint64 left = std::max<qint64>(deadline.remainingTime(), 1);
    // A zero timeval would mean no limit at all, hence the floor of 1 ms above. 2500 ms becomes 2
    // s and 500000 µs.
    const timeval patience{time_t(left / 1000), suseconds_t(left % 1000 * 1000)};
    int connected = -1;
    if (::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience) == 0)
        do
            connected = ::connect(fd, asSocketAddress(*address), sizeof *address);
        while (connected != 0 && errno == EINTR && !deadline.hasExpired());
    // Non-blocking from here on, as sendAll and receiveByte rely on EAGAIN to start their timed
    // wait.
    if (connected != 0 || ::fcntl(fd, F_SETFL, O_NONBLOCK) != 0) {
        closeKeepingErrno(fd);
        return -1;
    }
    return fd;
}

bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

bool sendAll(int fd, std::string_view bytes, QDeadlineTimer deadline) {
    while (!bytes.empty()) {
        // With MSG_NOSIGNAL a closed peer gives EPIPE instead of a SIGPIPE, which by default ends
        // the process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0)
            bytes.remove_prefix(std::size_t(sent));
        else if (errno != EINTR && !(errno == EAGAIN && waitFor(fd, POLLOUT, deadline)))
            return false;
    }
    return true;
}

bool receiveByte(int fd, char& byte, QDeadlineTimer deadline) {
    for (;;) {
        const ssize_t got = ::recv(fd, &byte, 1, 0);
        if (got == 1)
            return true;
        // Zero means the other end closed; it is tested first because errno says nothing then.
        if (got == 0 || (errno != EINTR && !(errno == EAGAIN && waitFor(fd, POLLIN, deadline))))
            return false;
    }
}

} // namespace pix

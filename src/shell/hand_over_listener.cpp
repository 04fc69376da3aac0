#include "shell/hand_over_listener.h"

#include "io/hand_over_message.h"
#include "shell/unix_socket.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace pix {

namespace {

// What a client may take to send its message; a slow or silent one is dropped. A real start
// sends the whole of it as soon as it is connected.
constexpr std::chrono::milliseconds kClientTime(3000);
constexpr std::size_t kLongestMessage = kHandOverHeaderBytes + kMaxHandOverBodyBytes;

} // namespace

HandOverListener::HandOverListener(int listening, QObject* parent)
    : QObject(parent), listening_(listening),
      arrivals_(new QSocketNotifier(listening, QSocketNotifier::Read, this)) {
    connect(arrivals_, &QSocketNotifier::activated, this, &HandOverListener::acceptWaiting);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &HandOverListener::dropLate);
    for (Client& client : clients_) {
        client.notifier = new QSocketNotifier(QSocketNotifier::Read, this);
        connect(client.notifier, &QSocketNotifier::activated, this,
                [this, &client] { read(client); });
    }
}

HandOverListener::~HandOverListener() {
    for (Client& client : clients_)
        if (client.fd >= 0)
            drop(client);
    arrivals_->setEnabled(false);
    ::close(listening_);
}

void HandOverListener::acceptWaiting() {
    for (Client& client : clients_) {
        if (client.fd >= 0)
            continue;
        const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Only a process of the same user may give files.
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        client.fd = fd;
        client.deadline = Clock::now() + kClientTime;
        client.notifier->setSocket(fd);
        client.notifier->setEnabled(true);
        // Later clients have later deadlines: a running timer already rings first.
        if (!deadline_.isActive())
            armDeadline();
    }
    // Every place is taken: the others wait in the kernel's queue until one is free.
    if (std::ranges::all_of(clients_, [](const Client& client) { return client.fd >= 0; }))
        arrivals_->setEnabled(false);
}

void HandOverListener::read(Client& client) {
    char chunk[16 * 1024];
    bool ended = false;
    while (!ended && client.received.size() <= kLongestMessage) {
        const ssize_t got = ::recv(client.fd, chunk, sizeof chunk, 0);
        if (got > 0)
            client.received.append(chunk, std::size_t(got));
        else if (got < 0 && errno == EAGAIN)
            break; // the rest is still on its way
        else if (got == 0 || errno != EINTR)
            ended = true;
    }
    const HandOverReading reading = readHandOver(client.received);
    if (reading.state == HandOverState::Incomplete && !ended)
        return;
    if (reading.state == HandOverState::Complete)
        ::send(client.fd, &kHandOverTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    drop(client);
    // Last, as the receiver may run a dialog and with it this listener again.
    if (reading.state == HandOverState::Complete && receiver_)
        receiver_(reading.names, QString::fromStdString(reading.activationToken));
}

void HandOverListener::drop(Client& client) {
    client.notifier->setEnabled(false);
    ::close(client.fd);
    client.fd = -1;
    std::string().swap(client.received);
    arrivals_->setEnabled(true);
}

void HandOverListener::dropLate() {
    const Clock::time_point now = Clock::now();
    for (Client& client : clients_)
        if (client.fd >= 0 && client.deadline <= now)
            drop(client);
    armDeadline();
}

void HandOverListener::armDeadline() {
    std::optional<Clock::time_point> earliest;
    for (const Client& client : clients_)
        if (client.fd >= 0 && (!earliest || client.deadline < *earliest))
            earliest = client.deadline;
    if (!earliest) {
        deadline_.stop();
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*earliest - Clock::now());
    deadline_.start(std::max(wait, std::chrono::milliseconds(0)));
}

} // namespace pix

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QSocketNotifier;

namespace pix {

// The running window's side of the socket: takes the messages of later starts. At most a few
// clients are read at once, each until a common time limit; the others wait in the kernel's
// queue. So each connection costs the window the same small work however many come, and a
// flood of them leaves the event loop free and a real start its turn.
class HandOverListener : public QObject {
  public:
    using Receiver = std::function<void(const std::vector<std::string>&, const QString&)>;

    // Takes over listening, a socket listening without blocking.
    HandOverListener(int listening, QObject* parent);
    ~HandOverListener() override;

    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

  private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        std::string received;
        Clock::time_point deadline;
    };

    void acceptWaiting();
    void read(Client& client);
    void drop(Client& client);
    void dropLate();
    void armDeadline();

    int listening_;
    QSocketNotifier* arrivals_;
    std::array<Client, 8> clients_;
    // One timer for every client: it rings for the earliest deadline.
    QTimer deadline_;
    Receiver receiver_;
};

} // namespace pix

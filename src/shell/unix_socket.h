#pragma once

#include <QDeadlineTimer>
#include <QString>

#include <string_view>

namespace pix {

// Local stream sockets named by a path, where a later start meets the running window.

// A socket listening at name for the queue's length of waiting clients; -1 with errno set
// (EADDRINUSE when a socket file is there already).
int listenAt(const QString& name, int queue);

// A socket connected to name. Waits in the kernel's queue until the listener takes it, or the
// deadline passes (EAGAIN); -1 with errno set, ECONNREFUSED or ENOENT when nobody listens.
int connectTo(const QString& name, QDeadlineTimer deadline);

// Whether the process at the other end belongs to this process's user.
bool peerIsThisUser(int fd);

// Sends all of bytes before the deadline.
bool sendAll(int fd, std::string_view bytes, QDeadlineTimer deadline);

// The next byte, when one comes before the deadline.
bool receiveByte(int fd, char& byte, QDeadlineTimer deadline);

} // namespace pix

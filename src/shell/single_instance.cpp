#include "shell/single_instance.h"

#include "io/file_descriptor.h"
#include "io/hand_over_message.h"
#include "shell/hand_over_listener.h"
#include "shell/private_folder.h"
#include "shell/unix_socket.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace pix {

namespace {

// A window busy with a long command on a big picture answers once it is free again.
constexpr int kAnswerMilliseconds = 20000;
// Starts that may wait in the kernel's queue while the window reads others: with the
// listener's few places and its time limit per client, one that queues behind silent clients
// still has its answer well within its own time.
constexpr int kQueuedStarts = 16;

// No process listens on name: nothing there, or a socket left by a window that ended
// without closing it. A listener that is only slow to answer, or whose queue is full, is alive.
bool socketIsDead(const QString& name) {
    const FileDescriptor probe(connectTo(name, QDeadlineTimer(0)));
    return probe.get() < 0 && (errno == ECONNREFUSED || errno == ENOENT);
}

} // namespace

QString instanceServerName(uint userId, const QString& display, const QString& waylandDisplay,
                           const QString& folder) {
    QString where = waylandDisplay.isEmpty() ? display : waylandDisplay;
    where.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return folder + QStringLiteral("/pixmoira-%1-%2").arg(userId).arg(where);
}

QString instanceServerName() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!folder.startsWith(u'/'))
        folder = privateFolder(QDir::tempPath() + QStringLiteral("/pixmoira-%1").arg(::getuid()),
                               ::getuid());
    if (folder.isEmpty())
        return {};
    return instanceServerName(::getuid(), qEnvironmentVariable("DISPLAY"),
                              qEnvironmentVariable("WAYLAND_DISPLAY"), folder);
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
    if (!listener_)
        return;
    delete listener_;
    ::unlink(QFile::encodeName(serverName_).constData());
}

bool SingleInstance::handOver(const std::vector<std::string>& names,
                              const QString& activationToken) {
    // The window opens no more than ten files at once and refuses a longer list whole, so the
    // names one message holds say all there is to say; a second window of its own would not.
    const std::vector<std::string> sent(
        names.begin(), names.begin() + std::ptrdiff_t(std::min(names.size(), kMaxHandOverNames)));
    const std::optional<std::string> message = encodeHandOver(sent, activationToken.toStdString());
    if (serverName_.isEmpty() || !message)
        return false;
    // One time for all of it: a place in the window's queue, the message, and the answer it
    // gives once it has the files; a hung window counts as none.
    const QDeadlineTimer deadline(kAnswerMilliseconds);
    const FileDescriptor socket(connectTo(serverName_, deadline));
    char answer = 0;
    return socket.get() >= 0 && peerIsThisUser(socket.get()) &&
           sendAll(socket.get(), *message, deadline) &&
           receiveByte(socket.get(), answer, deadline) && answer == kHandOverTaken;
}

bool SingleInstance::listen() {
    if (serverName_.isEmpty())
        return false;
    // The folder is the user's alone, and each client's user is checked.
    int listening = listenAt(serverName_, kQueuedStarts);
    // Only a socket nobody listens on is taken over; a busy window keeps its own.
    if (listening < 0 && errno == EADDRINUSE && socketIsDead(serverName_)) {
        ::unlink(QFile::encodeName(serverName_).constData());
        listening = listenAt(serverName_, kQueuedStarts);
    }
    if (listening < 0)
        return false;
    listener_ = new HandOverListener(listening, this);
    listener_->setReceiver([this](const std::vector<std::string>& names, const QString& token) {
        if (receiver_)
            receiver_(names, token);
    });
    return true;
}

void SingleInstance::setReceiver(
    std::function<void(const std::vector<std::string>&, const QString&)> receiver) {
    receiver_ = std::move(receiver);
}

} // namespace pix

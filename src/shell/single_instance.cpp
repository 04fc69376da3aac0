#include "shell/single_instance.h"

#include "io/hand_over_message.h"
#include "shell/private_folder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace pix {

namespace {

constexpr int kConnectMilliseconds = 3000;
// A window busy with a long command on a big picture answers once it is free again.
constexpr int kAnswerMilliseconds = 20000;
// What a client may take to send its message; a slow or silent one is dropped.
constexpr int kClientMilliseconds = 5000;
constexpr char kTaken = '1';

// Only a process of the same user may give files or take them.
bool sameUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) ==
               0 &&
           peer.uid == ::getuid();
}

// No process listens on name: nothing there, or a socket left by a window that ended
// without closing it. A listener that is only slow to answer is alive.
bool socketIsDead(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kConnectMilliseconds))
        return false;
    return probe.error() == QLocalSocket::ConnectionRefusedError ||
           probe.error() == QLocalSocket::ServerNotFoundError;
}

void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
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

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOver(const std::vector<std::string>& names,
                              const QString& activationToken) {
    const std::optional<std::string> message = encodeHandOver(names, activationToken.toStdString());
    if (serverName_.isEmpty() || !message)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kConnectMilliseconds) || !sameUser(socket))
        return false;
    socket.write(message->data(), qint64(message->size()));
    const QDeadlineTimer deadline(kAnswerMilliseconds);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    // The running window answers once it has the files; a hung one counts as none.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool SingleInstance::listen() {
    if (serverName_.isEmpty())
        return false;
    // No access option: with one, Qt makes the socket elsewhere and renames it over the name,
    // taking it from a window still listening there. The folder is the user's alone, and each
    // client's user is checked.
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (server_->listen(serverName_))
        return true;
    // Only a socket nobody listens on is taken over; a busy window keeps its own.
    if (!socketIsDead(serverName_))
        return false;
    QLocalServer::removeServer(serverName_);
    return server_->listen(serverName_);
}

void SingleInstance::setReceiver(
    std::function<void(const std::vector<std::string>&, const QString&)> receiver) {
    receiver_ = std::move(receiver);
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!sameUser(*socket)) {
            drop(socket);
            continue;
        }
        socket->setReadBufferSize(qint64(kHandOverHeaderBytes) + qint64(kMaxHandOverBodyBytes));
        QTimer::singleShot(kClientMilliseconds, socket, [socket] { drop(socket); });
        auto received = std::make_shared<std::string>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
            const QByteArray bytes = socket->readAll();
            received->append(bytes.constData(), std::size_t(bytes.size()));
            const HandOverReading reading = readHandOver(*received);
            if (reading.state == HandOverState::Incomplete)
                return; // the rest is still on its way
            if (reading.state == HandOverState::Refused) {
                drop(socket);
                return;
            }
            socket->putChar(kTaken);
            socket->flush();
            if (receiver_)
                receiver_(reading.names, QString::fromStdString(reading.activationToken));
        });
    }
}

} // namespace pix

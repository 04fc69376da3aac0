#include "shell/single_instance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <sys/socket.h>
#include <unistd.h>

namespace pix {

namespace {

constexpr int kWaitMilliseconds = 3000;
constexpr char kTaken = '1';

// Only a process of the same user may give files or take them.
bool sameUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) ==
               0 &&
           peer.uid == ::getuid();
}

// The activation token, when there is one, follows the files; an older window ignores it.
QByteArray encode(const QStringList& files, const QString& activationToken) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << files;
    if (!activationToken.isEmpty())
        stream << activationToken;
    return bytes;
}

} // namespace

QString instanceServerName(uint userId, const QString& display, const QString& waylandDisplay,
                           const QString& runtimeFolder) {
    QString where = waylandDisplay.isEmpty() ? display : waylandDisplay;
    where.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QString name = QStringLiteral("pixmoira-%1-%2").arg(userId).arg(where);
    if (runtimeFolder.startsWith(u'/'))
        return runtimeFolder + u'/' + name;
    return name;
}

QString instanceServerName() {
    return instanceServerName(::getuid(), qEnvironmentVariable("DISPLAY"),
                              qEnvironmentVariable("WAYLAND_DISPLAY"),
                              qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOver(const QStringList& files, const QString& activationToken) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kWaitMilliseconds) || !sameUser(socket))
        return false;
    QDataStream stream(&socket);
    stream << encode(files, activationToken);
    if (!socket.waitForBytesWritten(kWaitMilliseconds))
        return false;
    // The running window answers once it has the files; a hung one counts as none.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(kWaitMilliseconds))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (server_->listen(serverName_))
        return true;
    // Left behind by a window that ended without closing it: nothing answered above.
    QLocalServer::removeServer(serverName_);
    return server_->listen(serverName_);
}

void SingleInstance::setReceiver(std::function<void(const QStringList&, const QString&)> receiver) {
    receiver_ = std::move(receiver);
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!sameUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            QDataStream stream(socket);
            stream.startTransaction();
            QByteArray bytes;
            stream >> bytes;
            if (!stream.commitTransaction())
                return; // the rest is still on its way
            QStringList files;
            QDataStream content(bytes);
            content >> files;
            QString activationToken;
            if (!content.atEnd())
                content >> activationToken;
            socket->putChar(kTaken);
            socket->flush();
            if (receiver_)
                receiver_(files, activationToken);
        });
    }
}

} // namespace pix

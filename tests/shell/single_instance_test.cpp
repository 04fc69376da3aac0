/*
 * Checks how a first window's SingleInstance listens on a local socket and takes file names from a
 * second start, using real sockets in temporary folders. Bytes written by hand stand for broken or
 * unfinished messages, while proper ones go through handOver on another thread so that this
 * thread's event loop can answer. Further tests cover who may take over a socket file that already
 * exists, and which folder is accepted for the socket when XDG_RUNTIME_DIR is not set.
 */
#include "io/hand_over_message.h"
#include "shell/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace pix;

namespace {

// Four bytes, highest first, as the messages below need them: 28 becomes 00 00 00 1C.
QByteArray number(quint32 value) {
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
    return out;
}

// Hands files over from another thread, as a second start does, while this thread's event
// loop lets the first one answer.
bool handedOver(const QString& name, const std::vector<std::string>& files) {
    // -1 means no answer yet; the thread stores 0 or 1 once handOver has returned.
    std::atomic<int> taken = -1;
    std::thread second([&] { taken = SingleInstance(name).handOver(files) ? 1 : 0; });
    // Joining at once would block the event loop that has to answer the second start, so the loop
    // is run until the answer is there.
    while (taken < 0)
        QTest::qWait(10);
    second.join();
    return taken == 1;
}

// A socket file with no process listening on it, as a window that was killed leaves.
void leaveDeadSocket(const QString& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    // The structure was zeroed, so the path copied below without its terminator still ends in a
    // zero byte. The path has to be shorter than sun_path.
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // bind creates the socket file and closing the descriptor does not remove it. As listen was
    // not called, connecting to the file is refused.
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    void aHostileMessageIsRefusedAtOnceAndTheWindowGoesOn() {
        QTemporaryDir runtime;
        const QString name = instanceServerName(42, ":9", "", runtime.path());
        SingleInstance first(name);
        QVERIFY(first.listen());
        std::vector<std::vector<std::string>> received;
        first.setReceiver([&](const std::vector<std::string>& files, const QString&) {
            received.push_back(files);
        });

        // The length is given because the name holds a zero byte, where a plain C string would
        // end: 15 characters, the zero, then 4 more make 20.
        const QByteArray nulName("/pictures/a.bmp\0.jpg", 20);
        // The layout is the mark, the length of what follows, the number of files, then each
        // name's length and bytes. Here the length is 4 + 4 + 20 = 28, so the zero byte in the
        // name is the only thing wrong.
        const QByteArray withNul = "PXM1" + number(8 + quint32(nulName.size())) + number(1) +
                                   number(quint32(nulName.size())) + nulName;
        // Announces a body of 64 MB and really sends it, so a refusal has to come from the size
        // and not from missing bytes.
        const QByteArray huge = "PXM1" + number(64u << 20) + QByteArray(64 << 20, 'a');
        for (const QByteArray& bytes : {huge, withNul}) {
            QLocalSocket client;
            client.connectToServer(name);
            QVERIFY(client.waitForConnected(3000));
            client.write(bytes);
            // Well before the time a client is given to finish its message.
            QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 3000);
            // The refusal is a plain disconnect without a byte of reply.
            QCOMPARE(client.bytesAvailable(), 0);
        }
        QVERIFY(received.empty());
        // The same window still takes a proper message afterwards, and the receiver gets that one
        // alone.
        QVERIFY(handedOver(name, {"/pictures/one.jpg"}));
        QVERIFY(received == std::vector<std::vector<std::string>>{{"/pictures/one.jpg"}});
    }

    void aClientThatSendsNothingIsDropped() {
        QTemporaryDir runtime;
        const QString name = instanceServerName(42, ":9", "", runtime.path());
        SingleInstance first(name);
        QVERIFY(first.listen());
        QLocalSocket client;
        client.connectToServer(name);
        QVERIFY(client.waitForConnected(3000));
        // Only the mark arrives, without a length, so the message stays unfinished and the window
        // has to give up by itself.
        client.write("PXM1");
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 15000);
    }

    void aBusyWindowKeepsItsSocketAndADeadOneLosesIt() {
        QTemporaryDir runtime;
        const QString name = instanceServerName(42, ":9", "", runtime.path());
        {
            // Listening but never answering, like a window deep in a long command.
            QLocalServer busy;
            // The kernel completes connections to a listening socket even when its process does
            // not accept them, so this server can be reached though its event loop is not running.
            QVERIFY(busy.listen(name));
            SingleInstance second(name);
            QVERIFY(!second.listen());
            // A new connection still succeeds, so the failed listen() has not removed the busy
            // server's socket file.
            QLocalSocket probe;
            probe.connectToServer(name);
            QVERIFY(probe.waitForConnected(3000));
            QVERIFY(busy.waitForNewConnection(3000));
        }
        // The busy server went out of scope above and took its socket file with it. Otherwise the
        // bind in here would fail on the existing path.
        leaveDeadSocket(name);
        SingleInstance next(name);
        // The dead file still occupies the name, so listening works only if it is cleared away
        // first.
        QVERIFY(next.listen());
        QVERIFY(handedOver(name, {"/pictures/two.bmp"}));
    }

    void withoutARuntimeFolderTheSocketLivesInAPrivateFolder() {
        QTemporaryDir temp;
        const QByteArray savedTemp = qgetenv("TMPDIR");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString folder = temp.path() + QStringLiteral("/pixmoira-%1").arg(::getuid());
        const QByteArray folderName = QFile::encodeName(folder);

        const QString name = instanceServerName();
        QVERIFY2(name.startsWith(folder + u'/'), qPrintable(name));
        struct stat info;
        // lstat looks at the entry itself, so a symbolic link to a folder would not pass as a
        // folder here.
        QCOMPARE(::lstat(folderName.constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 0777, 0700u);
        QCOMPARE(info.st_uid, ::getuid());

        // What another user could plant under the name is never used.
        QVERIFY(::rmdir(folderName.constData()) == 0);
        QVERIFY(QDir(temp.path()).mkdir("elsewhere"));
        QVERIFY(::symlink(QFile::encodeName(temp.filePath("elsewhere")).constData(),
                          folderName.constData()) == 0);
        QVERIFY(instanceServerName().isEmpty());
        QVERIFY(::unlink(folderName.constData()) == 0);
        // mkdir's mode is cut by the umask, so chmod sets the open permissions exactly.
        QVERIFY(::mkdir(folderName.constData(), 0700) == 0 &&
                ::chmod(folderName.constData(), 0777) == 0);
        QVERIFY(instanceServerName().isEmpty());
        // Only root can give a folder away. Its mode is put back to 0700 first, so the foreign
        // owner is the one reason left to refuse it.
        if (::geteuid() == 0) {
            QVERIFY(::chmod(folderName.constData(), 0700) == 0 &&
                    ::chown(folderName.constData(), 65534, 65534) == 0);
            QVERIFY(instanceServerName().isEmpty());
        }
        // An empty name, the answer for a refused folder, makes the hand-over report failure.
        QVERIFY(!SingleInstance(QString()).handOver({"/a.jpg"}));

        if (savedTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp);
        // An empty value needs no action, as the variable was already unset above.
        if (!savedRuntime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"

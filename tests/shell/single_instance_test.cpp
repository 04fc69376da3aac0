#include "io/file_descriptor.h"
#include "io/hand_over_message.h"
#include "shell/single_instance.h"
#include "shell/unix_socket.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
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

// Runs work on another thread, as another process would, while this thread's event loop lets
// the window answer.
bool besideTheWindow(const std::function<bool()>& work) {
    std::atomic<int> result = -1;
    std::thread other([&] { result = work() ? 1 : 0; });
    while (result < 0)
        QTest::qWait(5);
    other.join();
    return result == 1;
}

// Hands files over as a second start does.
bool handedOver(const QString& name, const std::vector<std::string>& files) {
    return besideTheWindow([&] { return SingleInstance(name).handOver(files); });
}

// Sends bytes as a client and waits for the window to close the connection: true when it
// did so, with no answer, within seconds.
bool sentAwayWithin(const QString& name, const QByteArray& bytes, int seconds) {
    return besideTheWindow([&] {
        const FileDescriptor client(connectTo(name, QDeadlineTimer(3000)));
        if (client.get() < 0)
            return false;
        sendAll(client.get(), {bytes.constData(), std::size_t(bytes.size())}, QDeadlineTimer(3000));
        const QDeadlineTimer patience(seconds * 1000);
        char answer = 0;
        return !receiveByte(client.get(), answer, patience) && !patience.hasExpired();
    });
}

sockaddr_un addressOf(const QString& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

// A same-user client that connects and closes at once, as fast as it can, until stop.
void flood(const QString& name, const std::atomic<bool>& stop, std::atomic<long>& connections) {
    const sockaddr_un address = addressOf(name);
    const timeval patience{0, 100000};
    while (!stop) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            ++connections;
        ::close(fd);
    }
}

// A socket file with no process listening on it, as a window that was killed leaves.
void leaveDeadSocket(const QString& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(name);
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A running window's side of the socket, keeping what reaches it.
struct ListeningWindow {
    QTemporaryDir runtime;
    QString name = instanceServerName(42, ":9", "", runtime.path());
    SingleInstance instance{name};
    bool listening = instance.listen();
    std::vector<std::vector<std::string>> received;

    ListeningWindow() {
        instance.setReceiver([this](const std::vector<std::string>& files, const QString&) {
            received.push_back(files);
        });
    }
};

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    void aHostileMessageIsRefusedAtOnceAndTheWindowGoesOn() {
        ListeningWindow window;
        QVERIFY(window.listening);
        const QString& name = window.name;
        const auto& received = window.received;

        const QByteArray nulName("/pictures/a.bmp\0.jpg", 20);
        const QByteArray withNul = "PXM1" + number(8 + quint32(nulName.size())) + number(1) +
                                   number(quint32(nulName.size())) + nulName;
        const QByteArray huge = "PXM1" + number(64u << 20) + QByteArray(64 << 20, 'a');
        // Well before the time a client is given to finish its message.
        for (const QByteArray& bytes : {huge, withNul})
            QVERIFY(sentAwayWithin(name, bytes, 1));
        QVERIFY(received.empty());
        QVERIFY(handedOver(name, {"/pictures/one.jpg"}));
        QVERIFY(received == std::vector<std::vector<std::string>>{{"/pictures/one.jpg"}});
    }

    // Selecting a whole folder of photographs and opening them with the program: more names
    // than a message holds still reach the window, which refuses a list of more than ten as a
    // whole, instead of a second window opening.
    void aLongListOfFilesStillReachesTheWindow() {
        ListeningWindow window;
        QVERIFY(window.listening);
        std::vector<std::string> files;
        for (int i = 0; i < 1500; ++i)
            files.push_back("/pictures/" + std::to_string(i) + ".jpg");
        QVERIFY(handedOver(window.name, files));
        QCOMPARE(window.received.size(), 1u);
        QCOMPARE(window.received[0].size(), kMaxHandOverNames);
        QCOMPARE(window.received[0].front(), files.front());
    }

    void aClientThatSendsNothingIsDropped() {
        QTemporaryDir runtime;
        const QString name = instanceServerName(42, ":9", "", runtime.path());
        SingleInstance first(name);
        QVERIFY(first.listen());
        QVERIFY(sentAwayWithin(name, "PXM1", 15));
    }

    void aFloodOfConnectionsNeitherFreezesTheWindowNorKeepsASecondStartOut() {
        QTemporaryDir runtime;
        const QString name = instanceServerName(42, ":9", "", runtime.path());
        SingleInstance first(name);
        QVERIFY(first.listen());
        std::vector<std::vector<std::string>> received;
        first.setReceiver([&](const std::vector<std::string>& files, const QString&) {
            received.push_back(files);
        });

        // How late the window's own timer comes while two clients flood its socket.
        constexpr qint64 kTick = 10;
        QElapsedTimer clock;
        qint64 lastTick = 0, latest = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        connect(&probe, &QTimer::timeout, [&] {
            latest = std::max(latest, clock.elapsed() - lastTick - kTick);
            lastTick = clock.elapsed();
        });
        std::atomic<bool> stop = false;
        std::atomic<long> connections = 0;
        std::thread flooders[2];
        for (std::thread& flooder : flooders)
            flooder = std::thread(flood, name, std::cref(stop), std::ref(connections));
        clock.start();
        probe.start(int(kTick));
        // Long enough for any time limit the window keeps per client to come due.
        QTest::qWait(5500);
        const bool reached = handedOver(name, {"/pictures/during.jpg"});
        QTest::qWait(500);
        probe.stop();
        stop = true;
        for (std::thread& flooder : flooders)
            flooder.join();

        qInfo("%ld connections, the timer at most %lld ms late", long(connections), qint64(latest));
        QVERIFY2(connections > 10000, qPrintable(QString::number(connections)));
        QVERIFY(reached);
        QVERIFY(received == std::vector<std::vector<std::string>>{{"/pictures/during.jpg"}});
        QVERIFY2(latest < 100, qPrintable(QStringLiteral("%1 ms late").arg(latest)));
    }

    void aBusyWindowKeepsItsSocketAndADeadOneLosesIt() {
        QTemporaryDir runtime;
        const QString name = instanceServerName(42, ":9", "", runtime.path());
        {
            // Listening but never answering, like a window deep in a long command.
            const FileDescriptor busy(listenAt(name, 4));
            QVERIFY(busy.get() >= 0);
            SingleInstance second(name);
            QVERIFY(!second.listen());
            QVERIFY(FileDescriptor(connectTo(name, QDeadlineTimer(3000))).get() >= 0);
            QVERIFY(::unlink(QFile::encodeName(name).constData()) == 0);
        }
        leaveDeadSocket(name);
        SingleInstance next(name);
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

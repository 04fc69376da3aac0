/*
 * Tests the way from a program start to open pages. Arguments become a CommandLine, whose files
 * are either opened in this process's window by openArrivedFiles or handed by a SingleInstance to
 * one already listening under the same server name. File names stay byte strings throughout,
 * because a name on disk need not be valid UTF-8. The last test checks that a window with more
 * tabs than fit can still be walked through by keyboard.
 */
#include "image/bmp_codec.h"
#include "io/file_io.h"
#include "shell/command_line.h"
#include "shell/file_arrivals.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "support/bmp_file.h"
#include "support/scripted_host.h"
#include "support/state_setup.h"

#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <filesystem>
#include <thread>

using namespace pix;

namespace {

// The order of the members matters: window is built from folder and host, so both come before it,
// and destruction in reverse order takes the window down first.
struct Window {
    QTemporaryDir folder;
    ScriptedHost host;
    MainWindow window{host, folder.filePath("Pixmoira.ini").toStdString(), "/home/someone/"};

    QString writeBmp(const QString& name) {
        QString path = folder.filePath(name);
        writeFileAtomically(path.toStdString(), test::bmpFile(Bitmap(3, 2, PixelFormat::Bgr24)));
        return path;
    }
    // Read from the widget, not the model, so a page counts only once its tab is there.
    QStringList tabTexts() {
        auto* bar = window.findChild<QTabBar*>();
        QStringList texts;
        for (int i = 0; i < bar->count(); ++i)
            texts << bar->tabText(i);
        return texts;
    }
};

} // namespace

class DesktopStartTest : public QObject {
    Q_OBJECT

  private slots:
    // The name joins the runtime folder, the user id and the display. A Wayland display takes the
    // place of the X11 one when both are given, and a colon becomes an underscore while a dot
    // stays: "host:1.0" gives "host_1.0".
    void serverNameIsPerUserAndDisplay() {
        QCOMPARE(instanceServerName(1000, ":0", "", "/run/user/1000"),
                 QStringLiteral("/run/user/1000/pixmoira-1000-_0"));
        QCOMPARE(instanceServerName(1000, ":0", "wayland-0", "/run/user/1000"),
                 QStringLiteral("/run/user/1000/pixmoira-1000-wayland-0"));
        QCOMPARE(instanceServerName(1001, "host:1.0", "", "/tmp/pixmoira-1001"),
                 QStringLiteral("/tmp/pixmoira-1001/pixmoira-1001-host_1.0"));
    }

    void filesOnTheCommandLineOpenAsPagesInOrder() {
        Window w;
        w.writeBmp("b.bmp");
        w.writeBmp("a.bmp");
        // "あ.bmp" in Shift-JIS: no valid UTF-8, so only its bytes reach the file.
        const std::string shiftJis = "\x82\xa0.bmp";
        const std::string folder = w.folder.path().toStdString();
        writeFileAtomically(folder + "/" + shiftJis,
                            test::bmpFile(Bitmap(3, 2, PixelFormat::Bgr24)));
        // The current folder belongs to the whole process. It is changed only while the relative
        // names are resolved, then put back for the other tests.
        const QString before = QDir::currentPath();
        QDir::setCurrent(w.folder.path());
        // The last argument checks that "." and ".." are folded away: there is no folder x here,
        // yet the path must come out as a.bmp in the temporary folder.
        std::string arguments[] = {"pixmoira", "b.bmp", shiftJis, folder + "/./x/../a.bmp"};
        char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                        arguments[3].data()};
        const CommandLine line = readCommandLine(4, argv);
        QDir::setCurrent(before);
        // -1 means that the program goes on starting; 0 and 2 in the table below are statuses to
        // exit with.
        QCOMPARE(line.exitStatus, -1);
        const std::vector<std::string> expected{folder + "/b.bmp", folder + "/" + shiftJis,
                                                folder + "/a.bmp"};
        QVERIFY(line.files == expected);
        openArrivedFiles(w.window, line.files);
        // Runs the event loop while it waits, so the tabs may appear after openArrivedFiles has
        // returned.
        QTRY_COMPARE(w.tabTexts().size(), 3);
        QVERIFY(w.host.messages.empty());
        // Pages follow the order of the arguments, not of the names: b.bmp comes before a.bmp.
        for (int slot = 0; slot < 3; ++slot)
            QCOMPARE(w.window.model().pages()[slot].record[PageField::FilePath], expected[slot]);
        // Qt cannot name the file to remove it with its folder.
        std::filesystem::remove(expected[1]);
    }

    void optionsAreReadBeforeAnyDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answerStart");
        QTest::addColumn<QStringList>("files");
        const QStringList none;
        // An answer that ends the program drops the files: a.bmp is given here and in the help
        // row, yet none is expected.
        QTest::newRow("unknown") << QStringList{"--bogus", "a.bmp"} << false << 2
                                 << "pixmoira: unknown option '--bogus'" << none;
        QTest::newRow("unknown, Japanese")
            << QStringList{"-x"} << true << 2 << "pixmoira: 不明なオプション '-x' です。" << none;
        QTest::newRow("help") << QStringList{"a.bmp", "--help"} << false << 0
                              << "Usage: pixmoira [options] [files...]" << none;
        QTest::newRow("help, Japanese") << QStringList{"-h"} << true << 0
                                        << "使い方: pixmoira [オプション] [ファイル...]" << none;
        QTest::newRow("version") << QStringList{"--version"} << false << 0 << "Pixmoira " << none;
        // The values of -platform and --display must be skipped with their options, or "offscreen"
        // and ":1" would count as files. --style=fusion holds its own value and -reverse takes
        // none, so a.bmp alone is left, resolved against /w.
        QTest::newRow("Qt's own options")
            << QStringList{"-platform", "offscreen", "--style=fusion", "a.bmp", "-reverse",
                           "--display", ":1"}
            << false << -1 << "" << QStringList{"/w/a.bmp"};
        // Behind "--" a leading dash no longer marks an option, and "../c.bmp" seen from /w is
        // /c.bmp.
        QTest::newRow("after --") << QStringList{"--", "-b.bmp", "../c.bmp"} << false << -1 << ""
                                  << QStringList{"/w/-b.bmp", "/c.bmp"};
    }
    void optionsAreReadBeforeAnyDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, japanese);
        QFETCH(int, status);
        QFETCH(QString, answerStart);
        QFETCH(QStringList, files);
        std::vector<std::string> argv{"pixmoira"};
        for (const QString& argument : arguments)
            argv.push_back(argument.toStdString());
        const CommandLine line = parseCommandLine(argv, "/w", japanese);
        QCOMPARE(line.exitStatus, status);
        // Only the beginning is compared, which leaves the version number and the rest of the help
        // text free to change.
        QVERIFY2(QString::fromStdString(line.answer).startsWith(answerStart), line.answer.c_str());
        QStringList parsed;
        for (const std::string& file : line.files)
            parsed << QString::fromStdString(file);
        QCOMPARE(parsed, files);
    }

    void aSecondStartHandsItsFilesToTheFirst() {
        QTemporaryDir runtime;
        const QString name = instanceServerName(42, ":9", "", runtime.path());
        SingleInstance first(name);
        // Listening has to come before the second start, whose handOver would otherwise find
        // nobody and return false.
        QVERIFY(first.listen());
        std::vector<std::vector<std::string>> received;
        QString token;
        first.setReceiver(
            [&](const std::vector<std::string>& files, const QString& activationToken) {
                received.push_back(files);
                token = activationToken;
            });

        // The second start waits for the answer, so it runs beside this thread's event loop.
        std::atomic<int> taken = -1;
        std::thread second([&] {
            SingleInstance later(name);
            // A Shift-JIS name from an old archive travels as its bytes.
            taken =
                later.handOver({"/pictures/one.jpg", "/pictures/\x93\xfa\x96\x7b.bmp"}, "token-7")
                    ? 1
                    : 0;
        });
        // taken stays -1 until handOver returns. Waiting here keeps this thread's event loop
        // running, so the first instance can answer; joining first would stop the loop that the
        // second thread waits for.
        QTRY_COMPARE(taken.load(), 1);
        second.join();
        // Both files arrive in one call of the receiver, not one call each.
        QCOMPARE(received.size(), std::size_t(1));
        QVERIFY(received[0] ==
                std::vector<std::string>({"/pictures/one.jpg", "/pictures/\x93\xfa\x96\x7b.bmp"}));
        QCOMPARE(token, QStringLiteral("token-7"));
    }

    void withoutARunningWindowNothingTakesTheFiles() {
        QTemporaryDir runtime;
        SingleInstance alone(instanceServerName(42, ":9", "", runtime.path()));
        // The order of a real start: ask for a running instance, and on false become the listener.
        // The failed attempt must not keep the same object from listening.
        QVERIFY(!alone.handOver({"/pictures/one.jpg"}));
        QVERIFY(alone.listen());
    }

    // Qt's tab row cannot wrap: every tab must stay reachable by keys and scroll buttons.
    void everyTabStaysReachable() {
        Window w;
        std::vector<std::string> paths;
        for (int i = 0; i < 10; ++i)
            paths.push_back(
                w.writeBmp(QStringLiteral("picture-with-a-long-name-%1.bmp").arg(i)).toStdString());
        // Queued before the click, because the menu command takes its file names from the host
        // while it is dispatched.
        w.host.openAnswers.push_back(paths);
        w.window.dispatch(event::MenuClick{MenuId::Load1});
        w.window.resize(400, 240);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto* bar = w.window.findChild<QTabBar*>();
        const TabPosition positions[] = {TabPosition::Top, TabPosition::Bottom, TabPosition::Left,
                                         TabPosition::Right};
        for (const TabPosition position : positions) {
            // multiLine asks for wrapped rows, the case in which the tab bar has to fall back on
            // scrolling.
            setUpControls(w.window.model(), [&](WindowControls& controls) {
                controls.TabControl1.position = position;
                controls.TabControl1.multiLine = true;
            });
            // The round before ended on index 8; going back to 0 lets the nine key presses below
            // pass through all ten tabs.
            w.window.dispatch(event::TabChange{0});
            QVERIFY(bar->usesScrollButtons());
            // The row fits the window, whose size stays the user's, so scrolling reaches all.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY(w.window.minimumSizeHint().height() <= 240);
            QVERIFY(w.window.minimumSizeHint().width() <= 400);
            bar->setFocus();
            // Tabs at the left or right are stacked, so Down and Up step through them instead of
            // Right and Left.
            const bool upright = position == TabPosition::Left || position == TabPosition::Right;
            for (int i = 0; i < 9; ++i)
                QTest::keyClick(bar, upright ? Qt::Key_Down : Qt::Key_Right);
            QCOMPARE(w.window.model().controls().TabControl1.tabIndex, 9);
            QTest::keyClick(bar, upright ? Qt::Key_Up : Qt::Key_Left);
            QCOMPARE(w.window.model().controls().TabControl1.tabIndex, 8);
        }
    }
};

QTEST_MAIN(DesktopStartTest)
#include "desktop_start_test.moc"

/*
 * Drives the real main window over a scripted host and checks that widgets, model and host agree.
 * A test queues the host's answers, sends a menu event through dispatch or Qt input to a widget,
 * and then reads the requests the host recorded, the widgets or the model. An observer set on the
 * window sees the user events on their way to the model, which tells a person's action from a
 * change the program made itself. Tests that alter the model directly call drawModel to bring the
 * widgets up to date.
 */
#include "app/menu_table.h"
#include "image/bmp_codec.h"
#include "io/file_io.h"
#include "shell/main_window.h"
#include "support/bmp_file.h"
#include "support/scripted_host.h"
#include "support/state_setup.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <filesystem>

using namespace pix;

namespace {

// A window over a scripted host, its settings and pictures in a fresh folder.
struct Fixture {
    // The order of the members matters. The settings path is made from the folder, and the window
    // is built over the host and that path; destruction runs the other way, so the window goes
    // while the other three still exist.
    QTemporaryDir folder;
    ScriptedHost host;
    // Nothing has written this file when the window is built, so every fixture starts without
    // stored settings.
    std::string settingsPath = folder.filePath("Pixmoira.ini").toStdString();
    MainWindow window{host, settingsPath, "/home/someone/"};

    // Returns the full path. The tiny default size is enough wherever only the name or the page
    // counts; a test that has to scroll passes a larger one.
    std::string writeBmp(const QString& name, int width = 3, int height = 2) {
        Bitmap bitmap(width, height, PixelFormat::Bgr24);
        std::string path = folder.filePath(name).toStdString();
        writeFileAtomically(path, test::bmpFile(bitmap));
        return path;
    }
    void open(const QString& name) {
        // The answer must be waiting before the dispatch, because Load1 asks the host for files
        // while it is being handled.
        host.openAnswers.push_back(std::vector{writeBmp(name)});
        window.dispatch(event::MenuClick{MenuId::Load1});
    }
    // Gives null when no child has both this name and this type.
    template <class T> T* find(const char* name) { return window.findChild<T*>(name); }
    QLineEdit* percentEdit() { return find<QComboBox>("ComboBox1")->lineEdit(); }
    QTabBar* tabBar() { return window.findChild<QTabBar*>(); }
    QStringList tabTexts() {
        QStringList texts;
        for (int i = 0; i < tabBar()->count(); ++i)
            texts << tabBar()->tabText(i);
        return texts;
    }
    // Turns the focus name in a data row into the widget that is to get the key. Any name other
    // than the first two means the percent box.
    QWidget* widgetNamed(const QString& name) {
        if (name == "tab bar")
            return tabBar();
        if (name == "image area")
            return find<QAbstractScrollArea>("ScrollBox1")->viewport();
        return percentEdit();
    }
};

// The caller owns the result.
QMimeData* urls(const QList<QUrl>& list) {
    auto* data = new QMimeData;
    data->setUrls(list);
    return data;
}

// Drags the addresses onto the window and drops them where the entering drag was accepted,
// as in a real drag.
void dropOn(QWidget& window, const QList<QUrl>& addresses) {
    // The events keep only a pointer to the data, so it has to outlive both of them.
    std::unique_ptr<QMimeData> data(urls(addresses));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

} // namespace

// Almost every test builds its own Fixture, so pages, settings and recorded requests do not carry
// over from one test or data row to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The states are those of a fresh window with no page open. A test that opens a picture first
    // would find some of them changed, Save1 for one.
    void menuItemShowsItsEntry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("menu title") << "FileF1"
                                    << "ファイル(&F)" << false << true << false;
        // In a Qt menu text, what follows the tab is shown in the key column, and the ampersand
        // marks the letter to press. The key is therefore display only, as the last check of the
        // test confirms.
        QTest::newRow("key shown") << "Load1"
                                   << "開く(&O)...\tCtrl+O" << false << true << false;
        QTest::newRow("disabled") << "Save1"
                                  << "上書き保存(&S)\tCtrl+S" << false << false << false;
        QTest::newRow("function key") << "F5"
                                      << "再読み込み(&L)\tF5" << false << false << false;
        // Qt separators are actions too; this one has a name and an enabled state, but no text.
        QTest::newRow("separator") << "N3"
                                   << "" << true << true << false;
        QTest::newRow("check mark") << "AllSize"
                                    << "すべてを拡大/縮小" << false << true << true;
        QTest::newRow("disabled title") << "Effect1"
                                        << "効果(&I)" << false << false << false;
        QTest::newRow("sub-menu item") << "Kaiten90"
                                       << "90°" << false << true << false;
        QTest::newRow("command on the bar") << "LastEffect1"
                                            << "LastEffect" << false << false << false;
        QTest::newRow("pop-up item") << "N24"
                                     << "開く\tCtrl+O" << false << true << false;
        QTest::newRow("pop-up disabled") << "Paste2"
                                         << "貼り付け\tCtrl+V" << false << false << false;
        QTest::newRow("pop-up separator") << "N25"
                                          << "" << true << true << false;
    }
    void menuItemShowsItsEntry() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, separator);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        Fixture f;
        // Each action carries the menu name from the table as its object name, which is how the
        // tests find it.
        const auto* action = f.window.findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->isSeparator(), separator);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(action->isCheckable(), checkable);
        // Keys are the model's to route: Qt must never fire them a second time.
        QVERIFY(action->shortcut().isEmpty());
    }

    // Qt Test takes only slots that return nothing and have no parameters, so this helper is not
    // run as a test although it stands among them.
    static QString nameOf(MenuId id) {
        // A string_view need not end in a zero byte, so the length is passed along.
        const std::string_view name = menuName(id);
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }

    void menusHoldTheTableInOrder() {
        Fixture f;
        // Maps each container to the names of its entries. "bar" stands for the menu bar itself,
        // which is not looked up by name.
        QMap<QString, QStringList> expected;
        const auto table = menuTable();
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Gives the row of the menu that holds this entry, or a negative number for a title on
            // the bar. Entries of the pop-up menu are sorted out by their owner before the parent
            // is looked at.
            const int parent = menuParent(int(i));
            const QString container = table[i].owner == MenuOwner::PopupMenu ? "PopupMenu1"
                                      : parent < 0                           ? "bar"
                                                   : nameOf(table[std::size_t(parent)].id);
            // Appending while walking the table keeps the table's order within each container, and
            // that is the order the widgets must show.
            expected[container] << nameOf(table[i].id);
        }
        for (auto [container, names] : expected.asKeyValueRange()) {
            QWidget* widget = container == "bar" ? static_cast<QWidget*>(f.window.menuBar())
                                                 : f.find<QMenu>(container.toUtf8());
            QVERIFY2(widget, qPrintable(container));
            QStringList actual;
            // Separators are counted as well, since they are actions with names, so one that is
            // out of place fails the comparison.
            for (const QAction* action : widget->actions())
                actual << action->objectName();
            QCOMPARE(actual, names);
        }
    }

    void openingAMenuUpdatesItFirst_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::newRow("Edit menu") << "Edit1"
                                   << "Paste1";
        QTest::newRow("pop-up menu") << "PopupMenu1"
                                     << "Paste2";
    }
    void openingAMenuUpdatesItFirst() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        Fixture f;
        // Set after the window was built, so the window has had no occasion to enable the item.
        // Paste2, for one, starts out disabled.
        f.host.clipboardPictureOffered = true;
        auto* opened = f.find<QMenu>(menu.toUtf8());
        // Unlike exec, popup returns at once, but only after the signal that the menu is about to
        // show. The state is read while the menu is still up, so an update made on closing could
        // not pass for one made on opening.
        opened->popup(QPoint(0, 0));
        const bool enabledWhenShown = f.window.findChild<QAction*>(item)->isEnabled();
        opened->hide();
        QVERIFY(enabledWhenShown);
    }

    // The pop-up menu of the tab area takes Ctrl+O there and leaves Save1 alone; from a box
    // the main menu takes it and its File handler first disables Save1 (page unmodified).
    void menuKeyFollowsTheFocus_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("save1Enabled");
        QTest::newRow("tab bar") << "tab bar" << true;
        QTest::newRow("image area") << "image area" << true;
        QTest::newRow("percent box") << "percent box" << false;
    }
    void menuKeyFollowsTheFocus() {
        QFETCH(QString, focus);
        QFETCH(bool, save1Enabled);
        Fixture f;
        f.window.show();
        f.open("a.bmp");
        // Opening a file through dispatch leaves Save1 enabled. This has to hold first, or a
        // disabled Save1 at the end would say nothing about the path the key took.
        QVERIFY(f.window.findChild<QAction*>("Save1")->isEnabled());

        // The key is delivered straight to the widget, so the test need not move the focus there.
        QTest::keyClick(f.widgetNamed(focus), Qt::Key_O, Qt::ControlModifier);
        // One request came from opening a.bmp and the second from the key. No answer is queued for
        // the second, as only its arrival counts.
        QCOMPARE(f.host.openRequests.size(), 2u);
        QCOMPARE(f.window.findChild<QAction*>("Save1")->isEnabled(), save1Enabled);
    }

    void disabledItemSwallowsItsKey_data() {
        // The two rows cover both ways a menu key can go: through the pop-up menu from the tab
        // bar, and through the main menu from a box.
        QTest::addColumn<QString>("focus");
        QTest::newRow("tab bar") << "tab bar";
        QTest::newRow("percent box") << "percent box";
    }
    void disabledItemSwallowsItsKey() {
        QFETCH(QString, focus);
        Fixture f;
        // With no page open Save1 is disabled, so the key must be used up without a save, a
        // message or a change of title.
        QTest::keyClick(f.widgetNamed(focus), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.host.saveRequests.empty());
        QVERIFY(f.host.messages.empty());
        QCOMPARE(f.window.windowTitle(), QString("Pixmoira"));
    }

    void menuKeyNeverReachesTheBox() {
        Fixture f;
        f.open("a.bmp");
        // If the box handled the key itself, it would paste this text and no longer read 100.
        QGuiApplication::clipboard()->setText("999");
        QTest::keyClick(f.percentEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.percentEdit()->text(), QString("100"));
    }

    void typingReachesTheModelOncePerKey() {
        Fixture f;
        f.open("a.bmp");
        // The observer copies the events, so they can be compared after the typing is done.
        std::vector<event::ComboBoxChange> changes;
        f.window.setEventObserver([&](const UserEvent& event) {
            if (const auto* change = std::get_if<event::ComboBoxChange>(&event))
                changes.push_back(*change);
        });
        QLineEdit* edit = f.percentEdit();
        // The first digit replaces the selected 100, so the texts reported are 1, 15 and 150.
        edit->selectAll();
        QTest::keyClicks(edit, "150");
        QTest::keyClick(edit, Qt::Key_4); // past the 3 characters a person may type
        QTest::keyClick(edit, Qt::Key_Return);
        // The fourth digit and the Return key must add no event of their own.
        QCOMPARE(changes.size(), 3u);
        QCOMPARE(changes[0].text, "1");
        QCOMPARE(changes[1].text, "15");
        QCOMPARE(changes[2].text, "150");
        QCOMPARE(changes[2].box, 1);

        // What the program writes, longer texts included, shows without coming back.
        setUpControls(f.window.model(),
                      [](WindowControls& controls) { controls.ComboBox1.text = "1000"; });
        // Four characters show although a person may type only three, so the limit must bind
        // typing alone. The count stays at 3 because the window must not report its own writing as
        // a change by the user.
        f.window.drawModel();
        QCOMPARE(edit->text(), QString("1000"));
        QCOMPARE(changes.size(), 3u);

        auto* box = f.find<QComboBox>("ComboBox1");
        QTest::keyClick(box, Qt::Key_Down); // a pick from the list
        QCOMPARE(changes.size(), 4u);
        // A pick reports both the position and the text, and the two must belong to the same item.
        QCOMPARE(changes[3].itemIndex, box->currentIndex());
        QCOMPARE(QString::fromStdString(changes[3].text), box->itemText(box->currentIndex()));
    }

    void tabClickShowsItsPageAndProgramChangesStayQuiet() {
        Fixture f;
        std::vector<int> changes;
        f.window.setEventObserver([&](const UserEvent& event) {
            if (const auto* change = std::get_if<event::TabChange>(&event))
                changes.push_back(change->index);
        });
        f.window.show();
        f.open("a.bmp");
        f.open("b.bmp");
        QCOMPARE(f.tabBar()->currentIndex(), 1);
        QVERIFY(changes.empty()); // the open command selected the new tabs itself

        // A click on the tab that is not current gives exactly one event, and the model must
        // follow to page 0.
        QTest::mouseClick(f.tabBar(), Qt::LeftButton, {}, f.tabBar()->tabRect(0).center());
        QCOMPARE(changes, std::vector<int>{0});
        QCOMPARE(f.window.model().controls().TabControl1.tabIndex, 0);
        QVERIFY(f.window.windowTitle().contains("a.bmp")); // ShowPage ran

        f.open("c.bmp");
        QCOMPARE(f.tabBar()->currentIndex(), 2);
        // The list still holds only the click, although opening c.bmp moved the current tab from 0
        // to 2.
        QCOMPARE(changes, std::vector<int>{0});
    }

    void aPresetReachesTheModelOnlyWhenPicked() {
        Fixture f;
        f.open("a.bmp");
        int changes = 0;
        f.window.setEventObserver([&](const UserEvent& event) {
            // The test for the event type adds 1 for a combo box change and 0 for anything else.
            changes += std::holds_alternative<event::ComboBoxChange>(event);
        });
        auto* presets = f.find<QComboBox>("ComboBox2");
        setUpControls(f.window.model(),
                      [](WindowControls& controls) { controls.ComboBox2.selectItem(7); });
        // Item 7 is the preset 640*480. Showing it must not count as a pick, or drawing the model
        // would resize the picture.
        f.window.drawModel();
        QCOMPARE(presets->currentText(), QString("640*480"));
        QCOMPARE(changes, 0);

        // Down moves from item 7 to the next preset, 800*600, which the title then shows as the
        // size of the picture.
        QTest::keyClick(presets, Qt::Key_Down);
        QCOMPARE(changes, 1);
        QCOMPARE(f.window.windowTitle().endsWith("(800*600)"), true);
    }

    // A wheel notch over a box without the focus scrolls the picture and changes nothing;
    // with the focus the box takes it.
    void aBoxTakesTheWheelOnlyWithTheFocus_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("size preset") << "ComboBox2";
        QTest::newRow("horizontal percent") << "ComboBox1";
        QTest::newRow("vertical percent") << "ComboBox3";
    }
    void aBoxTakesTheWheelOnlyWithTheFocus() {
        QFETCH(QString, name);
        Fixture f;
        // A window of 400 by 300 with a picture 2000 pixels high leaves the vertical scroll bar
        // plenty of room to move.
        f.window.resize(400, 300);
        f.window.show();
        // Only an active window can give the keyboard focus to one of its widgets, which both
        // halves of this test depend on.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.host.openAnswers.push_back(std::vector{f.writeBmp("tall.bmp", 50, 2000)});
        f.window.dispatch(event::MenuClick{MenuId::Load1});
        // Makes sure that none of the boxes has the focus for the first notch.
        f.tabBar()->setFocus();
        int changes = 0;
        // Set after the picture is open, so that only the two notches can be counted.
        f.window.setEventObserver([&](const UserEvent& event) {
            changes += std::holds_alternative<event::ComboBoxChange>(event);
        });
        auto* box = f.find<QComboBox>(name.toUtf8());
        const QScrollBar* scroll = f.find<QAbstractScrollArea>("ScrollBox1")->verticalScrollBar();
        const QString caption = f.window.windowTitle();
        // Sends one notch towards the user, 120 units of wheel angle, directly to the box. Global
        // and local position describe the same point of it.
        const auto notch = [&] {
            QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(box, &wheel);
        };

        notch();
        QCOMPARE(changes, 0);
        QCOMPARE(f.window.windowTitle(), caption);
        QVERIFY(!f.window.model().pages()[0].record.modified());
        // The notch must not be lost either: the box passes it on and the picture scrolls down
        // from the top.
        QVERIFY(scroll->value() > 0);
        // A real notch would first give the focus to a box that takes it from the wheel.
        QVERIFY((box->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);

        box->setFocus();
        // The same notch now changes the value once, so the difference lies in the focus alone.
        notch();
        QCOMPARE(changes, 1);
    }

    // The up-down's position stops at 1000: the 91st step up from 100 by 10 does nothing,
    // and a step down works again.
    void anUpDownStopsAtItsMaximum() {
        Fixture f;
        f.open("a.bmp");
        const auto buttons = f.find<QWidget>("UpDown1")->findChildren<QToolButton*>();
        // The buttons are told apart by their arrows, so the test does not depend on the order in
        // which they were created.
        QToolButton* up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
        QToolButton* down = up == buttons[0] ? buttons[1] : buttons[0];
        // 90 steps of 10 take the box from 100 to exactly 1000.
        for (int click = 0; click < 90; ++click)
            QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f.percentEdit()->text(), QString("1000"));
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f.percentEdit()->text(), QString("1000"));
        // Had the step past the end been counted, the position would be 1010 and this click would
        // still show 1000. The 990 proves that the position itself stopped.
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(f.percentEdit()->text(), QString("990"));
    }

    void dragAcceptsLocalFilesOnly_data() {
        // The addresses in the drag, and whether the window takes it. An empty list is a case of
        // its own, because a drag can carry URL data with nothing in it.
        QTest::addColumn<QList<QUrl>>("offered");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("local file") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.bmp")} << true;
        QTest::newRow("remote only") << QList<QUrl>{QUrl("https://example.com/a.bmp")} << false;
        QTest::newRow("nothing") << QList<QUrl>{} << false;
    }
    void dragAcceptsLocalFilesOnly() {
        QFETCH(QList<QUrl>, offered);
        QFETCH(bool, accepted);
        Fixture f;
        std::unique_ptr<QMimeData> data(urls(offered));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&f.window, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
    }

    void dropOpensTheLocalFilesInOrder() {
        Fixture f;
        // The names are out of alphabetical order and a remote address stands between them, so the
        // result shows that the list's order is kept and that the remote one is left out without
        // stopping the rest.
        const QList<QUrl> offered{QUrl::fromLocalFile(QString::fromStdString(f.writeBmp("c.bmp"))),
                                  QUrl("https://example.com/x.bmp"),
                                  QUrl::fromLocalFile(QString::fromStdString(f.writeBmp("a.bmp"))),
                                  QUrl::fromLocalFile(QString::fromStdString(f.writeBmp("b.bmp")))};
        dropOn(f.window, offered);
        // Polled, so the files may also be opened after the drop event has returned.
        QTRY_COMPARE(f.tabTexts(), (QStringList{"c.bmp", "a.bmp", "b.bmp"}));
        // The file opened last is the one shown.
        QCOMPARE(f.tabBar()->currentIndex(), 2);
    }

    // The percent boxes show the widest percent they take whole at the window's font, and
    // the tool bar keeps its order without overlaps.
    void percentBoxesShowTheirWidestValueWhole() {
        Fixture f;
        f.open("a.bmp");
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        for (const char* name : {"ComboBox1", "ComboBox3"}) {
            QLineEdit* edit = f.find<QComboBox>(name)->lineEdit();
            for (const QString& text : {QStringLiteral("99999999"), QStringLiteral("2147483647")}) {
                edit->setText(text);
                // Puts the cursor at the end without selecting anything. A text too wide for the
                // box would then be scrolled to the left, which the next check would notice.
                edit->end(false);
                const QRect room = edit->contentsRect();
                // With the cursor at the end, nothing scrolled off the left: all of it shows.
                QCOMPARE(edit->cursorPositionAt(QPoint(room.left() + 3, room.center().y())), 0);
                // Measures the text itself as well, with four pixels to spare, and names the box
                // that fails.
                QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= room.width() - 4, name);
            }
        }
        auto* bar = f.find<QWidget>("Panel1");
        // The right edge of the control before. A control from 10 to 70 sets this to 70, and the
        // next one must start at 70 or beyond.
        int end = 0;
        for (const char* name : {"ComboBox2", "ComboBox1", "UpDown1", "ComboBox3", "UpDown2",
                                 "UpDown3", "Label1", "Label2"}) {
            auto* control = f.find<QWidget>(name);
            // Taken in the coordinates of the bar, so that controls sitting in different parents
            // can still be compared.
            const int left = control->mapTo(bar, QPoint(0, 0)).x();
            QVERIFY2(left >= end, name);
            end = left + control->width();
        }
    }

    // "あ.bmp" in Shift-JIS, as old archives name files: no valid UTF-8, so only its bytes
    // reach the file.
    void dropOpensANameThatIsNoUtf8() {
        Fixture f;
        // Joined as bytes, since a QString could not carry the two bytes of the name unchanged.
        const std::string path = f.folder.path().toStdString() + "/\x82\xa0.bmp";
        writeFileAtomically(path, test::bmpFile(Bitmap(3, 2, PixelFormat::Bgr24)));
        // Each byte outside the plain set becomes a percent code, so 82 A0 travels as %82%A0. The
        // slashes are left as they are to keep the address a path.
        const QByteArray address =
            "file://" + QByteArray::fromStdString(path).toPercentEncoding("/");
        dropOn(f.window, {QUrl::fromEncoded(address)});
        QTRY_COMPARE(f.tabTexts().size(), 1);
        // No message means that the file was found and read; a path with altered bytes would not
        // have led to it.
        QVERIFY(f.host.messages.empty());
        // The model must keep the original bytes, because a later save uses this path.
        QCOMPARE(f.window.model().pages()[0].record[PageField::FilePath], path);
        // Qt cannot name the file to remove it with its folder.
        std::filesystem::remove(path);
    }

    void placementRoundTrips() {
        Fixture f;
        f.window.show();
        f.window.move(120, 80);
        f.window.resize(500, 300);
        // The frame is compared, not the inner area, so a shift by the width of the border or
        // title bar would show up.
        const QRect frame = f.window.frameGeometry();
        // The window must close before the second one is built, as the placement passes between
        // them only through the settings file.
        QVERIFY(f.window.close());
        MainWindow again(f.host, f.settingsPath, "/home/someone/");
        again.show();
        QTRY_COMPARE(again.frameGeometry(), frame);
    }

    void placementOffEveryScreenTakesTheDefaults_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");
        // Left, top, width and height of a window that has no usable placement. A stored size is
        // dropped together with its position, as the minimised row shows.
        const QRect defaults(84, 45, 595, 400);
        QTest::newRow("on the screen") << QRect(120, 80, 500, 300) << QRect(120, 80, 500, 300);
        // With its left edge at -100 and a width of 500 the window reaches to 400, so a part can
        // still be seen and the placement is kept.
        QTest::newRow("partly on it") << QRect(-100, -50, 500, 300) << QRect(-100, -50, 500, 300);
        QTest::newRow("minimised") << QRect(-32000, -32000, 160, 24) << defaults;
        QTest::newRow("far right") << QRect(99999, 45, 595, 400) << defaults;
        QTest::newRow("far below") << QRect(84, 99999, 595, 400) << defaults;
    }
    void placementOffEveryScreenTakesTheDefaults() {
        QFETCH(QRect, stored);
        QFETCH(QRect, placed);
        // No Fixture here, because it builds its window at once and the settings file has to be
        // written before that.
        QTemporaryDir folder;
        const std::string path = folder.filePath("Pixmoira.ini").toStdString();
        const std::string text = QString("[FormPosition]\nLeft=%1\nTop=%2\n[FormSize]\nWidth=%3\n"
                                         "Height=%4\n")
                                     .arg(stored.x())
                                     .arg(stored.y())
                                     .arg(stored.width())
                                     .arg(stored.height())
                                     .toStdString();
        // The writer takes bytes, so the text is copied into a byte vector.
        writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        ScriptedHost host;
        MainWindow window(host, path, "/home/someone/");
        window.show();
        QTRY_COMPARE(window.frameGeometry(), placed);
    }

    // The close box asks what 終了 asks; a save dialog cancelled after Yes keeps the window.
    void closingTheWindowAsksAboutChangedPages() {
        Fixture f;
        f.window.show();
        f.open("a.bmp");
        // Marks the page as changed directly in the model, which is all the question on closing
        // depends on here.
        editPage(f.window.model(), 0, [&](Page& page) { page.record.setModified(true); });
        // One answer for each attempt to close. Yes leads to a save request, for which no path is
        // queued, so it counts as cancelled; No closes without saving.
        f.host.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
        QVERIFY(!f.window.close());
        QVERIFY(f.window.isVisible());
        // Checked between the two attempts, so the one request can only come from the Yes.
        QCOMPARE(f.host.saveRequests.size(), std::size_t(1));
        QVERIFY(f.window.close());
        QVERIFY(!f.window.isVisible());
        // Each attempt asked once: the cancelled save must not be remembered as an answer for the
        // second.
        QCOMPARE(f.host.messages.size(), std::size_t(2));
        QCOMPARE(f.host.messages[1].title, std::string("確認"));
    }
};

// Supplies main and the QApplication that the widgets need, which makes these tests a program
// separate from those of the file dialog.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

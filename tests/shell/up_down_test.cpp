/*
 * Drives the UpDown control with real mouse clicks and key presses and watches its stepped signal.
 * Each data row sets a position, an increment and a way to step, and names the position the signal
 * should carry. A step that would leave the position where it is must send no signal.
 */
#include "shell/size/up_down.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace pix;

class UpDownTest : public QObject {
    Q_OBJECT

  private slots:
    void stepsOnlyWhenThePositionMoves_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("increment");
        QTest::addColumn<bool>("arrowKeys");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("stepped"); // the new position, or 0 for no step
        QTest::newRow("up") << 100 << 10 << false << false << true << 110;
        QTest::newRow("down") << 100 << 10 << false << false << false << 90;
        // Zero can stand for no step because no row expects to land on position 0.
        QTest::newRow("up at the maximum") << 1000 << 10 << false << false << true << 0;
        QTest::newRow("down from the maximum") << 1000 << 10 << false << false << false << 990;
        QTest::newRow("down at the minimum") << -1000 << 10 << false << false << false << 0;
        // 995 + 10 would be 1005, so the step is cut to the maximum, 1000, and still reported.
        QTest::newRow("clamped, no wrap") << 995 << 10 << false << false << true << 1000;
        // 0 - 2147483647 is cut to the minimum, -1000.
        QTest::newRow("huge increment") << 0 << 2147483647 << false << false << false << -1000;
        QTest::newRow("increment 0") << 100 << 0 << false << false << true << 0;
        QTest::newRow("arrow key") << 100 << 10 << true << true << true << 110;
        QTest::newRow("arrow keys unbound") << 100 << 10 << false << true << true << 0;
    }
    void stepsOnlyWhenThePositionMoves() {
        QFETCH(int, position);
        QFETCH(int, increment);
        QFETCH(bool, arrowKeys);
        QFETCH(bool, byKey);
        QFETCH(bool, up);
        QFETCH(int, stepped);
        UpDown control;
        control.resize(14, 20);
        UpDownState state;
        state.position = position;
        state.increment = increment;
        state.enabled = true;
        state.arrowKeys = arrowKeys;
        control.draw(state);
        // Attached after draw, so only signals caused by the click or key below are counted.
        QSignalSpy spy(&control, &UpDown::stepped);

        if (byKey) {
            QTest::keyClick(&control, up ? Qt::Key_Up : Qt::Key_Down);
        } else {
            const auto buttons = control.findChildren<QToolButton*>();
            // The buttons are told apart by their arrows, so the test does not depend on the order
            // in which the control created them.
            QToolButton* button =
                buttons[buttons[0]->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow) ? 0 : 1];
            QTest::mouseClick(button, Qt::LeftButton);
        }

        if (stepped == 0) {
            QCOMPARE(spy.count(), 0);
        } else {
            QCOMPARE(spy.count(), 1);
            // The signal carries the direction first and the new position second.
            QCOMPARE(spy[0][0].toBool(), up);
            QCOMPARE(spy[0][1].toInt(), stepped);
        }
    }
};

QTEST_MAIN(UpDownTest)
#include "up_down_test.moc"

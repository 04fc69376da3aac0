/*
 * Builds the options and version dialogs on prepared data and checks texts, states and places of
 * their widgets, found by object name. The options dialog works on a state object that holds the
 * edited values and the rules linking them: clicks and typing go into the state, and the dialog
 * then shows what came out. Tests therefore look at both the widgets and the state. The version
 * dialog only displays the texts it is given.
 */
#include "shell/options/options_dialog.h"
#include "shell/options/version_dialog.h"
#include "shell/size/up_down.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace pix;

namespace {

// Returns null when no button has exactly this text. Callers use the result unchecked, so a
// changed label stops the test there.
QRadioButton* radio(QWidget& dialog, const char* group, const QString& text) {
    for (QRadioButton* button : dialog.findChild<QGroupBox*>(group)->findChildren<QRadioButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Clicks a radio button or check box on its indicator, which hits it whatever its width.
void clickIndicator(QAbstractButton* button) {
    // The default click point is the centre, which can lie to the right of a short label, where Qt
    // ignores the click.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

// Each test declares its data before its dialog, so the dialog is destroyed first.
class OptionsDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void optionsDialogShowsTheStoredValues() {
        Options stored;
        stored.tabStyle = 2;
        stored.pasteOpensTab = false;
        stored.widthStep = 30;
        // The second argument holds the window's own steps. The stored 30 differs from the 10
        // here, so the check on Edit2 tells which of the two is shown.
        OptionsDialogState state(stored, {10, 10, 10});
        OptionsDialog dialog(nullptr, state);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pixmoira Option"));
        QCOMPARE(dialog.size(), QSize(298, 264));
        QVERIFY(radio(dialog, "RadioGroup1", "フラットボタン")->isChecked());
        QVERIFY(radio(dialog, "RadioGroup2", "上")->isChecked());
        // With this tab style only the position 上 is possible, so the group is locked rather than
        // just preset.
        QVERIFY(!dialog.findChild<QGroupBox*>("RadioGroup2")->isEnabled());
        QVERIFY(!dialog.findChild<QCheckBox*>("CheckBox2")->isChecked());
        QCOMPARE(dialog.findChild<QCheckBox*>("CheckBox3")->text(),
                 QStringLiteral("閉じる時に変更があれば確認する"));
        QCOMPARE(dialog.findChild<QLineEdit*>("Edit2")->text(), QStringLiteral("30"));
        QCOMPARE(dialog.findChild<QLabel*>("Label4")->text(),
                 QStringLiteral("全体の増減量 (0-100)"));
        QCOMPARE(dialog.findChild<QPushButton*>("Button2")->text(), QStringLiteral("Cancel"));
    }

    // Clicks and typing reach the interlocks, and the dialog shows what they settled on.
    void changesGoThroughTheInterlocks() {
        // Default options, but a window step of 40 for the width, a value that can be recognised
        // below when it replaces a bad entry.
        OptionsDialogState state({}, {40, 10, 10});
        OptionsDialog dialog(nullptr, state);
        dialog.show();
        // Tabs on the right require several lines: the choice ticks the box, and the click that
        // follows cannot clear it.
        clickIndicator(radio(dialog, "RadioGroup2", "右"));
        auto* multiLine = dialog.findChild<QCheckBox*>("CheckBox1");
        QVERIFY(multiLine->isChecked());
        clickIndicator(multiLine);
        QVERIFY(multiLine->isChecked());
        // The button style undoes the earlier choice of 右, going back to 上 in the dialog and to
        // index 0 in the state.
        clickIndicator(radio(dialog, "RadioGroup1", "ボタン"));
        QVERIFY(radio(dialog, "RadioGroup2", "上")->isChecked());
        QVERIFY(!dialog.findChild<QGroupBox*>("RadioGroup2")->isEnabled());
        QCOMPARE(state.RadioGroup2, 0);

        auto* width = dialog.findChild<QLineEdit*>("Edit2");
        width->setFocus();
        width->selectAll();
        // Deletes the selected text, but the field does not stay empty: 10 appears in it, not the
        // window's 40.
        QTest::keyClick(width, Qt::Key_Backspace);
        QCOMPARE(width->text(), QStringLiteral("10"));
        QTest::keyClicks(width, "0"); // "100"
        QCOMPARE(width->text(), QStringLiteral("100"));
        // 100 was still within the range of 0 to 100; 1000 is not, so the whole entry is replaced,
        // not cut short.
        QTest::keyClicks(width, "0"); // "1000" gives way to the window's step
        QCOMPARE(width->text(), QStringLiteral("40"));
        // One step is 10, counted from the 40 just put in.
        QTest::keyClick(width, Qt::Key_Up);
        QCOMPARE(width->text(), QStringLiteral("50"));

        auto* height = dialog.findChild<QLineEdit*>("Edit3");
        auto* downButton = dialog.findChild<UpDown*>("UpDown3")->findChildren<QToolButton*>()[1];
        QTest::mouseClick(downButton, Qt::LeftButton);
        QCOMPARE(height->text(), QStringLiteral("10"));
        // The state agrees with the field, and the height's button has left the width at 50.
        QCOMPARE(state.stepText(StepField::Height), "10");
        QCOMPARE(state.stepText(StepField::Width), "50");
    }

    void versionDialogPlacesItsTexts() {
        VersionDialogContent content{"Pixmoira ", "Version 1.21", "notice", "someone@example.org",
                                     "残りｼｽﾃﾑﾘｿｰｽ :  　　82%"};
        // No parent and never shown: the geometry checked below is set when the dialog is built.
        VersionDialog dialog(nullptr, content);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Version情報"));
        QCOMPARE(dialog.size(), QSize(209, 166));
        auto* name = dialog.findChild<QLabel*>("Label1");
        QCOMPARE(name->text(), QStringLiteral("Pixmoira "));
        QVERIFY(name->font().bold());
        QCOMPARE(name->pos(), QPoint(64, 24));
        QCOMPARE(dialog.findChild<QLabel*>("Label2")->text(), QStringLiteral("Version 1.21"));
        QCOMPARE(dialog.findChild<QLabel*>("Label5")->text(),
                 QString::fromStdString(content.freeResources));
        auto* contact = dialog.findChild<QLineEdit*>("Edit1");
        // Read-only rather than a label, so the text can be selected and copied but not changed.
        QVERIFY(contact->isReadOnly());
        QCOMPARE(contact->text(), QStringLiteral("someone@example.org"));
        QCOMPARE(contact->geometry(), QRect(81, 80, 114, 13));
        auto* icon = dialog.findChild<QLabel*>("Image1");
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        // The colour belongs to the widget behind the icon, hence the step to the parent.
        QCOMPARE(icon->parentWidget()->palette().color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(dialog.findChild<QPushButton*>("Button1")->geometry(), QRect(72, 131, 65, 25));
    }
};

QTEST_MAIN(OptionsDialogsTest)
#include "options_dialogs_test.moc"

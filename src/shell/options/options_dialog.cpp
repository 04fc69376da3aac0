/*
 * Builds the options form in its constructor and keeps it in step with an OptionsDialogState that
 * belongs to the caller. A click, typed text or arrow step goes to a setter of the state, and
 * draw() then copies the whole state back into the widgets, so a change that touches other fields
 * shows at once. Nothing is read back from the widgets when the dialog closes. Rows of similar
 * controls are tied to their fields by index, so the order of each array matters.
 */
#include "shell/options/options_dialog.h"

#include "base/text.h"
#include "shell/size/up_down.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace pix {

namespace {

// Row order of the step fields: the label texts, stepEdits_, upDowns_ and the state's stepTexts
// are all used with the same index, so reordering one means reordering them all.
constexpr StepField kStepFields[] = {StepField::Width, StepField::Height, StepField::All};

// Draws a radio group's index; -1 (from a hand-edited file) shows no button checked.
void drawIndex(QButtonGroup* group, int index) {
    const QSignalBlocker blocker(group);
    if (group->checkedId() == index)
        return;
    // An exclusive group refuses to uncheck its checked button, so index -1 could not be drawn.
    // Exclusivity is lifted while every button is set to match, then restored for the next click.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

void drawCheck(QCheckBox* box, bool checked) {
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

} // namespace

// The state is held by reference, so it must outlive the dialog. draw() comes last because it uses
// the groups, check boxes, edits and up-downs made before it.
OptionsDialog::OptionsDialog(QWidget* parent, OptionsDialogState& state)
    : QDialog(parent), state_(state) {
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("Pixmoira Option"));
    // Set before the move below, which takes half of this size from the screen's centre: on an
    // available area of 1920 by 1080 at the origin, (959, 539) less (148, 131) gives a top left of
    // (811, 408).
    setFixedSize(298, 264);
    // Centred on the screen rather than over the window.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    styles_ = radioGroup(
        "RadioGroup1", QStringLiteral("スタイル"),
        {QStringLiteral("標準"), QStringLiteral("ボタン"), QStringLiteral("フラットボタン")},
        QRect(8, 6, 136, 92));
    positions_ = radioGroup(
        "RadioGroup2", QStringLiteral("表示位置"),
        {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"), QStringLiteral("右")},
        QRect(152, 6, 138, 92));
    // radioGroup() returns only the button group, so the box around it is fetched by the name just
    // given; draw() needs the box to enable or disable all four positions together.
    positionGroup_ = findChild<QGroupBox*>("RadioGroup2");
    connect(styles_, &QButtonGroup::idClicked, this, [this](int id) {
        state_.setStyle(id);
        draw();
    });
    connect(positions_, &QButtonGroup::idClicked, this, [this](int id) {
        state_.setPosition(id);
        draw();
    });

    const QString checkTexts[] = {QStringLiteral("Tabを複数行で表示"),
                                  QStringLiteral("貼り付け時に新しくTabを開く"),
                                  QStringLiteral("閉じる時に変更があれば確認する"),
                                  QStringLiteral("終了時に変更があれば確認する")};
    // The index chooses the setter here and the CheckBox field in draw(), so both must list the
    // boxes in the same order. Tops run 102, 122, 142, 162.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(checkTexts[i], this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setGeometry(12, 102 + 20 * i, 276, 20);
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
            if (i == 0)
                state_.setMultiLine(checked);
            else if (i == 1)
                state_.setPasteOpensTab(checked);
            else if (i == 2)
                state_.setConfirmClose(checked);
            else
                state_.setConfirmExit(checked);
            draw();
        });
        checkBoxes_[std::size_t(i)] = box;
    }

    const QString labelTexts[] = {QStringLiteral("横幅の増減量 (0-100)"),
                                  QStringLiteral("縦幅の増減量 (0-100)"),
                                  QStringLiteral("全体の増減量 (0-100)")};
    // Tops run 186, 211, 236, and object names start at 2, so the first row is Label2, Edit2 and
    // UpDown2.
    for (int i = 0; i < 3; ++i) {
        const int top = 186 + 25 * i;
        const StepField field = kStepFields[i];
        auto* label = new QLabel(labelTexts[i], this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        label->setGeometry(12, top, 134, 21);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
        edit->setGeometry(148, top, 38, 21);
        edit->installEventFilter(this);
        label->setBuddy(edit);
        // textEdited comes only from a person's typing, not from setText(), so the draw() that
        // follows cannot set this off again.
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            state_.setStepText(field, text.toStdString());
            draw();
        });
        auto* upDown = new UpDown(this);
        upDown->setObjectName(QStringLiteral("UpDown%1").arg(i + 2));
        upDown->setGeometry(186, top, 15, 21);
        connect(upDown, &UpDown::stepped, this, [this, field](bool up, int) {
            state_.stepUpDown(field, up);
            draw();
        });
        stepEdits_[std::size_t(i)] = edit;
        upDowns_[std::size_t(i)] = upDown;
    }

    // OK and Cancel differ only in the result of exec(). The state already holds every edit by
    // then, so it is for the caller to act on the result.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button1");
    ok->setGeometry(214, 188, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("Button2");
    cancel->setGeometry(214, 222, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    draw();
}

// Button ids are the item positions, from 0, and are what setStyle() and setPosition() receive.
// The box belongs to the dialog and the group to the box. Four items end at 18 + 18 * 4 = 90, just
// inside the height of 92.
QButtonGroup* OptionsDialog::radioGroup(const char* name, const QString& title,
                                        const QStringList& items, const QRect& place) {
    auto* box = new QGroupBox(title, this);
    box->setObjectName(name);
    box->setGeometry(place);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        button->setGeometry(10, 18 + 18 * i, place.width() - 16, 18);
        group->addButton(button, i);
    }
    return group;
}

void OptionsDialog::draw() {
    drawIndex(styles_, state_.RadioGroup1);
    drawIndex(positions_, state_.RadioGroup2);
    positionGroup_->setEnabled(state_.RadioGroup2Enabled);
    drawCheck(checkBoxes_[0], state_.CheckBox1);
    drawCheck(checkBoxes_[1], state_.CheckBox2);
    drawCheck(checkBoxes_[2], state_.CheckBox3);
    drawCheck(checkBoxes_[3], state_.CheckBox4);
    for (std::size_t i = 0; i < stepEdits_.size(); ++i) {
        const QString text = QString::fromStdString(state_.stepTexts[i]);
        // Setting equal text would still move the cursor to the end, which would disturb someone
        // typing in the middle of the number.
        if (stepEdits_[i]->text() != text) {
            const QSignalBlocker blocker(stepEdits_[i]);
            stepEdits_[i]->setText(text);
        }
        UpDownState upDown;
        upDown.minimum = 0;
        upDown.maximum = 100;
        upDown.increment = 10;
        // Only the arrows' position is clamped, not the text: with "250" in the field the text
        // stays as it is while the position becomes 100.
        upDown.position = std::clamp(strToIntDef(state_.stepTexts[i], 0), 0, 100);
        upDown.enabled = true;
        upDowns_[i]->draw(upDown);
    }
}

// The arrow keys in a step field work its up-down, as an attached up-down's do.
bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (std::size_t i = 0; i < stepEdits_.size(); ++i)
            if (watched == stepEdits_[i] && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                state_.stepUpDown(kStepFields[i], key == Qt::Key_Up);
                draw();
                // The key is used up here, so the line edit does not see it as well.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pix

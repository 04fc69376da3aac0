#include "shell/size/size_tool_bar.h"

#include "app/window_state.h"
#include "shell/effect/effect_label.h"
#include "shell/size/up_down.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QValidator>

#include <limits>

namespace pix {

// A box takes the wheel only while it has the focus; otherwise the wheel scrolls the picture,
// as it does everywhere else in the window, so a notch never changes the page's size.
class WheelToPicture : public QObject {
  public:
    using QObject::QObject;
    QPointer<QWidget> picture;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        if (picture)
            QCoreApplication::sendEvent(picture, event);
        return true;
    }
};

namespace {

constexpr int kVisibleItems = 12;
// The boxes are at least 41 pixels wide; a narrow arrow leaves the room to the digits.
constexpr const char* kNarrowArrow = "QComboBox { padding: 0px 1px; }"
                                     "QComboBox::drop-down { width: 13px; }";
constexpr int kPercentBoxWidth = 41;

// Wide enough to show the widest percent a box accepts (the largest 32-bit integer) whole at
// its own font: the style's frame and arrow, QLineEdit's two pixels either side of the text,
// and the text cursor.
int fittingPercentBoxWidth(QComboBox& box) {
    box.ensurePolished();
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    option.rect = QRect(0, 0, 200, 20);
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    const QString widest = QString::number(std::numeric_limits<int>::max());
    const int text = box.fontMetrics().horizontalAdvance(widest) + 2 * 2 + 1;
    return std::max(kPercentBoxWidth, option.rect.width() - field.width() + text);
}

// Limits what a person types, never what the program writes (QLineEdit's own maximum
// length would cut the program's longer texts too).
class TypingLimit : public QValidator {
  public:
    using QValidator::QValidator;
    int limit = 0; // 0: none

    State validate(QString& text, int&) const override {
        return limit > 0 && text.size() > limit ? Invalid : Acceptable;
    }
};

// Enter in a percent box does nothing, so it cannot pass the text through the list again.
class SwallowEnter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

void drawComboBox(QComboBox& box, const ComboBoxState& state) {
    const QSignalBlocker blockBox(&box);
    const QSignalBlocker blockEdit(box.lineEdit());
    bool sameItems = box.count() == int(state.items.size());
    for (int i = 0; sameItems && i < box.count(); ++i)
        sameItems = box.itemText(i) == QString::fromStdString(state.items[std::size_t(i)]);
    if (!sameItems) {
        box.clear();
        for (const std::string& item : state.items)
            box.addItem(QString::fromStdString(item));
    }
    if (box.currentIndex() != state.itemIndex)
        box.setCurrentIndex(state.itemIndex);
    // Writing the text the box already has would move the caret under the typing person.
    const QString text = QString::fromStdString(state.text);
    if (box.isEditable() && box.currentText() != text)
        box.setEditText(text);
    if (auto* limit = box.findChild<TypingLimit*>())
        limit->limit = state.maxLength;
    box.setEnabled(state.enabled);
}

} // namespace

SizeToolBar::SizeToolBar(QWidget* parent, EventSink sink) : QFrame(parent), sink_(std::move(sink)) {
    setObjectName("Panel1");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedHeight(30);

    wheelToPicture_ = new WheelToPicture(this);
    comboBox2_ = new QComboBox(this);
    comboBox2_->setObjectName("ComboBox2");
    takeWheelOnlyWithFocus(comboBox2_);
    comboBox2_->setGeometry(5, 5, 89, 20);
    connect(comboBox2_, &QComboBox::activated, this, [this](int index) {
        sink_(event::ComboBoxChange{2, comboBox2_->itemText(index).toStdString(), index});
    });

    // Panel2 comes before ComboBox1 and UpDown1, which lie over its left part.
    auto* panel2 = new QFrame(this);
    panel2->setObjectName("Panel2");
    panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel2->setGeometry(99, 0, 127, 30);

    // The percent boxes keep the tool bar's order and spacing; what follows each one moves
    // right by as much as it grew.
    comboBox1_ = percentBox(this, "ComboBox1", 1, {103, 5, kPercentBoxWidth, 20});
    const int wider = fittingPercentBoxWidth(*comboBox1_) - kPercentBoxWidth;
    comboBox1_->resize(kPercentBoxWidth + wider, 20);
    panel2->setGeometry(99, 0, 127 + 2 * wider, 30);
    upDown1_ = upDown(this, "UpDown1", 1, {145 + wider, 5, 14, 20});
    comboBox3_ = percentBox(panel2, "ComboBox3", 3, {65 + wider, 5, kPercentBoxWidth + wider, 20});
    upDown2_ = upDown(panel2, "UpDown2", 2, {106 + 2 * wider, 5, 14, 20});
    upDown3_ = upDown(this, "UpDown3", 3, {228 + 2 * wider, 3, 14, 25});

    auto* label1 = new QLabel("%", this);
    label1->setObjectName("Label1");
    QFont blackletter("Lucida Blackletter");
    blackletter.setPixelSize(13);
    label1->setFont(blackletter);
    QPalette blue = label1->palette();
    blue.setColor(label1->foregroundRole(), Qt::blue);
    label1->setPalette(blue);
    label1->move(251 + 2 * wider, 5);
    label1->adjustSize();

    label2_ = new EffectLabel(this);
    label2_->setObjectName("Label2");
    label2_->move(279 + 2 * wider, 7);
    connect(label2_, &EffectLabel::pressed, this, [this] { sink_(event::Label2MouseDown{}); });
    connect(label2_, &EffectLabel::clicked, this, [this] { sink_(event::Label2Click{}); });
    connect(label2_, &EffectLabel::released, this, [this] { sink_(event::Label2MouseUp{}); });
}

QComboBox* SizeToolBar::percentBox(QWidget* parent, const char* name, int box, QRect place) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setGeometry(place);
    combo->setEditable(true);
    combo->setStyleSheet(kNarrowArrow);
    combo->setCompleter(nullptr); // the text stays exactly as typed
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(kVisibleItems);
    takeWheelOnlyWithFocus(combo);
    QLineEdit* edit = combo->lineEdit();
    edit->setValidator(new TypingLimit(combo));
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setAcceptDrops(false); // dropped files go to the window
    edit->installEventFilter(new SwallowEnter(combo));
    // Each keystroke, and each pick from the list, is one change.
    connect(edit, &QLineEdit::textEdited, this, [this, combo, box](const QString& text) {
        sink_(event::ComboBoxChange{box, text.toStdString(), combo->currentIndex()});
    });
    connect(combo, &QComboBox::activated, this, [this, combo, box](int index) {
        sink_(event::ComboBoxChange{box, combo->itemText(index).toStdString(), index});
    });
    return combo;
}

void SizeToolBar::takeWheelOnlyWithFocus(QComboBox* box) {
    // A box that the wheel would focus first would always take it.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(wheelToPicture_);
}

void SizeToolBar::scrollWithWheel(QWidget* picture) {
    wheelToPicture_->picture = picture;
}

UpDown* SizeToolBar::upDown(QWidget* parent, const char* name, int which, QRect place) {
    auto* control = new UpDown(parent);
    control->setObjectName(name);
    control->setGeometry(place);
    connect(control, &UpDown::stepped, this, [this, which](bool up, int position) {
        sink_(event::UpDownClick{which, up, position});
    });
    return control;
}

void SizeToolBar::draw(const WindowControls& controls) {
    drawComboBox(*comboBox1_, controls.ComboBox1);
    drawComboBox(*comboBox2_, controls.ComboBox2);
    drawComboBox(*comboBox3_, controls.ComboBox3);
    const std::pair<UpDown*, const UpDownState*> upDowns[] = {{upDown1_, &controls.UpDown1},
                                                              {upDown2_, &controls.UpDown2},
                                                              {upDown3_, &controls.UpDown3}};
    for (auto [control, state] : upDowns) {
        const QSignalBlocker blocker(control);
        control->draw(*state);
    }
    label2_->draw(controls.Label2);
}

} // namespace pix

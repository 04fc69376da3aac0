#include "shell/tab_area.h"

#include "shell/image_view.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

namespace pix {

namespace {

// Qt has no button-style tab row; these sheets come closest to raised and flat buttons.
constexpr const char* kButtonTabs =
    "QTabBar::tab { border: 2px outset palette(mid); background: palette(button);"
    " padding: 2px 10px; margin: 2px; }"
    "QTabBar::tab:selected { border-style: inset; background: palette(midlight); }";
constexpr const char* kFlatButtonTabs =
    "QTabBar::tab { border: 1px solid transparent; background: transparent;"
    " padding: 2px 10px; margin: 2px; }"
    "QTabBar::tab:selected { border: 1px inset palette(mid); background: palette(midlight); }";

QTabBar::Shape shapeFor(TabPosition position) {
    switch (position) {
    case TabPosition::Bottom:
        return QTabBar::RoundedSouth;
    case TabPosition::Left:
        return QTabBar::RoundedWest;
    case TabPosition::Right:
        return QTabBar::RoundedEast;
    case TabPosition::Top:
        break;
    }
    return QTabBar::RoundedNorth;
}

QBoxLayout::Direction directionFor(TabPosition position) {
    switch (position) {
    case TabPosition::Bottom:
        return QBoxLayout::BottomToTop;
    case TabPosition::Left:
        return QBoxLayout::LeftToRight;
    case TabPosition::Right:
        return QBoxLayout::RightToLeft;
    case TabPosition::Top:
        break;
    }
    return QBoxLayout::TopToBottom;
}

// A file name with '&' shows the '&', not an access key.
QString tabText(const std::string& text) {
    return QString::fromStdString(text).replace(u'&', QStringLiteral("&&"));
}

} // namespace

TabArea::TabArea(QWidget* parent, QMenu* popupMenu, EventSink sink)
    : QWidget(parent), popupMenu_(popupMenu),
      layout_(new QBoxLayout(QBoxLayout::TopToBottom, this)), tabBar_(new QTabBar(this)),
      imageView_(new ImageView(this)) {
    setObjectName("TabControl1");
    setFocusPolicy(Qt::StrongFocus);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(tabBar_);
    layout_->addWidget(imageView_, 1);

    tabBar_->setFocusPolicy(Qt::StrongFocus);
    tabBar_->setDrawBase(true);
    tabBar_->setExpanding(false); // each tab as wide as its name
    tabBar_->installEventFilter(this);
    connect(tabBar_, &QTabBar::currentChanged, this,
            [sink = std::move(sink)](int index) { sink(event::TabChange{index}); });

    imageView_->setObjectName("ScrollBox1");
    imageView_->viewport()->setObjectName("Image1");
    imageView_->horizontalScrollBar()->setTracking(true);
    imageView_->verticalScrollBar()->setTracking(true);
}

void TabArea::draw(const TabControlState& tabs, const std::vector<std::string>& tabTexts,
                   const ImageControlState& image) {
    drawLook(tabs);
    const QSignalBlocker blocker(tabBar_);
    bool sameTabs = tabBar_->count() == int(tabTexts.size());
    for (int i = 0; sameTabs && i < tabBar_->count(); ++i)
        sameTabs = tabBar_->tabText(i) == tabText(tabTexts[std::size_t(i)]);
    if (!sameTabs) {
        while (tabBar_->count() > 0)
            tabBar_->removeTab(tabBar_->count() - 1);
        for (const std::string& text : tabTexts)
            tabBar_->addTab(tabText(text));
    }
    if (tabBar_->currentIndex() != tabs.tabIndex)
        tabBar_->setCurrentIndex(tabs.tabIndex);
    imageView_->draw(image);
}

void TabArea::drawLook(const TabControlState& tabs) {
    layout_->setDirection(directionFor(tabs.position));
    tabBar_->setShape(shapeFor(tabs.position));
    // A tab row keeps its own thickness and may be shorter than its tabs along its length;
    // Qt's default would make an upright row as tall as all its tabs, past the window's edge.
    const bool upright = tabs.position == TabPosition::Left || tabs.position == TabPosition::Right;
    tabBar_->setSizePolicy(upright ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                           upright ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    const QString sheet = tabs.style == TabStyle::Buttons       ? kButtonTabs
                          : tabs.style == TabStyle::FlatButtons ? kFlatButtonTabs
                                                                : "";
    if (tabBar_->styleSheet() != sheet)
        tabBar_->setStyleSheet(sheet);
    // Qt's tab row cannot wrap; the nearest to several lines is a row that shows every tab
    // at once, eliding long names, instead of scrolling. Where even that does not fit, the
    // scroll buttons appear, so every tab stays in reach.
    tabBar_->setUsesScrollButtons(true);
    tabBar_->setElideMode(tabs.multiLine ? Qt::ElideRight : Qt::ElideNone);
}

// Qt's tab row steps with left and right only; a row standing on its side steps with up and
// down as well.
bool TabArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabBar_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool upright =
            tabBar_->shape() == QTabBar::RoundedWest || tabBar_->shape() == QTabBar::RoundedEast;
        if (upright && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const int index = tabBar_->currentIndex() + (key == Qt::Key_Up ? -1 : 1);
            if (index >= 0 && index < tabBar_->count())
                tabBar_->setCurrentIndex(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TabArea::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->popup(event->globalPos());
}

} // namespace pix

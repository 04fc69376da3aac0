#include "shell/tab_area.h"

#include "shell/image_view.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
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
    connect(tabBar_, &QTabBar::currentChanged, this,
            [sink = std::move(sink)](int index) { sink(event::TabChange{index}); });

    imageView_->setObjectName("ScrollBox1");
    imageView_->viewport()->setObjectName("Image1");
    imageView_->horizontalScrollBar()->setTracking(true);
    imageView_->verticalScrollBar()->setTracking(true);
}

void TabArea::draw(const TabControlState& tabs, const ImageControlState& image) {
    drawLook(tabs);
    const QSignalBlocker blocker(tabBar_);
    bool sameTabs = tabBar_->count() == int(tabs.tabs.size());
    for (int i = 0; sameTabs && i < tabBar_->count(); ++i)
        sameTabs = tabBar_->tabText(i) == tabText(tabs.tabs[std::size_t(i)]);
    if (!sameTabs) {
        while (tabBar_->count() > 0)
            tabBar_->removeTab(tabBar_->count() - 1);
        for (const std::string& text : tabs.tabs)
            tabBar_->addTab(tabText(text));
    }
    if (tabBar_->currentIndex() != tabs.tabIndex)
        tabBar_->setCurrentIndex(tabs.tabIndex);
    imageView_->draw(image);
}

void TabArea::drawLook(const TabControlState& tabs) {
    layout_->setDirection(directionFor(tabs.position));
    tabBar_->setShape(shapeFor(tabs.position));
    const QString sheet = tabs.style == TabStyle::Buttons       ? kButtonTabs
                          : tabs.style == TabStyle::FlatButtons ? kFlatButtonTabs
                                                                : "";
    if (tabBar_->styleSheet() != sheet)
        tabBar_->setStyleSheet(sheet);
    // Qt's tab row cannot wrap; the nearest to several lines is a row that shows every tab
    // at once, eliding long names, instead of scrolling.
    tabBar_->setUsesScrollButtons(!tabs.multiLine);
    tabBar_->setElideMode(tabs.multiLine ? Qt::ElideRight : Qt::ElideNone);
}

void TabArea::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->popup(event->globalPos());
}

} // namespace pix

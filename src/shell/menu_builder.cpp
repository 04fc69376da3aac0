/*
 * Builds the menu bar and the pop-up menu in one pass over a flat table, where owner and level say
 * which menu an entry belongs to. Opening a menu or clicking an item sends an event to the sink.
 * Each table entry leaves one action in actions_, in table order, and draw depends on that to
 * match states to actions by index.
 */
#include "shell/menu_builder.h"

#include "app/menu_table.h"

#include <QMenu>
#include <QMenuBar>

namespace pix {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Looking at the next entry is enough because children directly follow their parent. The owner
// test keeps the last entry of one menu from claiming the first of another.
bool hasChildren(std::span<const MenuEntry> table, std::size_t index) {
    return index + 1 < table.size() && table[index + 1].owner == table[index].owner &&
           table[index + 1].level > table[index].level;
}

} // namespace

MenuBuilder::MenuBuilder(QMenuBar* bar, QWidget* popupParent, EventSink sink)
    : QObject(bar), sink_(std::move(sink)), popup_(new QMenu(popupParent)) {
    popup_->setObjectName("PopupMenu1");
    connect(popup_, &QMenu::aboutToShow, this, [this] { sink_(event::PopupMenuOpen{}); });

    const auto table = menuTable();
    // The open menu of each level: containers[level] takes the items of that level.
    std::vector<QMenu*> containers(3, nullptr);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MenuEntry& entry = table[i];
        const bool onBar = entry.owner == MenuOwner::MainMenu && entry.level == 0;
        // An item at level 2 goes into the menu last made at level 1, so parents must precede
        // their items. Entries of the pop-up go straight into popup_ whatever their level.
        QMenu* container = entry.owner == MenuOwner::PopupMenu ? popup_
                           : onBar                             ? nullptr
                                                               : containers[entry.level - 1];
        QAction* action = nullptr;
        if (entry.separator()) {
            action = container->addSeparator();
        } else if (hasChildren(table, i)) {
            auto* menu = new QMenu(qs(entry.caption), container ? static_cast<QWidget*>(container)
                                                                : static_cast<QWidget*>(bar));
            // The lambda takes a copy of the id, since entry is gone once the loop moves on.
            const MenuId title = entry.id;
            connect(menu, &QMenu::aboutToShow, this,
                    [this, title] { sink_(event::MenuOpen{title}); });
            action = container ? container->addMenu(menu) : bar->addMenu(menu);
            containers[std::size_t(entry.level)] = menu;
        } else {
            QString text = qs(entry.caption);
            // The key is shown in the shortcut column; the bar itself shows captions only.
            if (!entry.shortcut.empty() && !onBar)
                text += u'\t' + qs(entry.shortcut);
            action = container ? container->addAction(text) : bar->addAction(text);
            const MenuId item = entry.id;
            connect(action, &QAction::triggered, this,
                    [this, item] { sink_(event::MenuClick{item}); });
        }
        action->setObjectName(qs(menuName(entry.id)));
        if (action->menu())
            action->menu()->setObjectName(qs(menuName(entry.id)));
        action->setStatusTip(qs(entry.hint));
        action->setCheckable(entry.checkable);
        action->setEnabled(entry.enabledAtStart);
        actions_.push_back(action);
    }
}

// Qt flips a checkable item by itself when it is clicked; this puts the model's state back.
// setChecked does not emit triggered, so drawing sends no click to the sink.
void MenuBuilder::draw(const std::vector<MenuItemState>& states) {
    for (std::size_t i = 0; i < actions_.size() && i < states.size(); ++i) {
        actions_[i]->setEnabled(states[i].enabled);
        if (actions_[i]->isCheckable())
            actions_[i]->setChecked(states[i].checked);
    }
}

} // namespace pix

/*
 * Offers the key presses of one window's widgets to the event sink when some menu entry carries
 * them. eventFilter lets other events, other windows' widgets and keys without a menu entry pass,
 * so Qt delivers those as usual; for the rest, the sink's keyTaken answer decides whether the
 * widget still gets the key.
 */
#include "shell/shortcut_filter.h"

#include "app/menu_table.h"
#include "shell/key_translation.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace pix {

namespace {

bool anyMenuCarries(const std::string& key) {
    const auto table = menuTable();
    return std::any_of(table.begin(), table.end(),
                       [&](const MenuEntry& entry) { return entry.shortcut == key; });
}

} // namespace

ShortcutFilter::ShortcutFilter(QWidget* window, QWidget* tabArea, EventSink sink)
    : QObject(window), window_(window), tabArea_(tabArea), sink_(std::move(sink)) {}

bool ShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Dialogs and open menus are windows of their own and keep their keys.
    if (widget->window() != window_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::string text = keyText(key->key(), key->modifiers());
    if (text.empty() || !anyMenuCarries(text))
        return false;
    // isAncestorOf is false for the widget itself, so tabArea_ needs its own test.
    const bool inTabArea = widget == tabArea_ || tabArea_->isAncestorOf(widget);
    return sink_(event::ShortcutKey{text, inTabArea}).keyTaken;
}

} // namespace pix

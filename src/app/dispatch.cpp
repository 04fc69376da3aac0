/*
 * Carries each user event to the window model's handler for it. The event's values are first
 * copied into the model's state, then the handler runs and reads them there. An exception derived
 * from std::exception ends in an error box instead of leaving through the caller. The result tells
 * the caller whether a key was taken and whether the window may close.
 */
#include "app/menu_table.h"
#include "app/window_model.h"

#include <new>

namespace pix {

namespace {

// The general error box shows the failure's text ending in a full stop.
std::string withFullStop(std::string text) {
    // The Japanese full stop is three bytes in UTF-8, hence the comparison of the last three. The
    // size test comes first because size() - 3 would wrap round on a shorter text. An empty text
    // becomes a single dot.
    const bool ends = (!text.empty() && text.back() == '.') ||
                      (text.size() >= 3 && text.compare(text.size() - 3, 3, "。") == 0);
    if (!ends)
        text += '.';
    return text;
}

// Joins the lambdas into one object whose call operators overload each other, so std::visit picks
// the one matching the event's type. An event type that no lambda accepts fails to compile.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

// The what() of a bad_alloc is only the library's own wording, so running out of memory gets a
// fixed message; other failures show their own text.
void showFailure(Host& host, const std::exception& failure) {
    const bool memory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
    host.messageBox(withFullStop(memory ? "メモリが不足しています。" : failure.what()), "Pixmoira",
                    MessageIcon::Error, MessageButtons::Ok);
}

// Nothing is rolled back here: whatever a handler changed before it threw stays changed.
DispatchResult WindowModel::dispatch(const UserEvent& event) {
    try {
        return handle(event);
    } catch (const std::exception& failure) {
        showFailure(host_, failure);
    }
    // A failed close still lets the window close: nothing may keep the user from quitting.
    return {};
}

DispatchResult WindowModel::handle(const UserEvent& userEvent) {
    return std::visit(Overloaded{
                          [&](const event::MenuClick& click) {
                              // The flag is checked at the moment of the click, so an item
                              // switched off since the menu was drawn does nothing. Menu titles,
                              // below, run without this check.
                              if (menuItem(click.item).enabled)
                                  runMenuHandler(int(click.item));
                              return DispatchResult{};
                          },
                          [&](const event::MenuOpen& open) {
                              runMenuHandler(int(open.title));
                              return DispatchResult{};
                          },
                          [&](const event::PopupMenuOpen&) {
                              PopupMenu1Popup();
                              return DispatchResult{};
                          },
                          [&](const event::ShortcutKey& key) {
                              return DispatchResult{.keyTaken =
                                                        routeShortcut(key.key, key.focusInTabArea)};
                          },
                          [&](const event::TabChange& change) {
                              // The index must be stored first, as TabControl1Change takes no
                              // argument and can learn the new tab only from the model.
                              TabControl1.tabIndex = change.index;
                              TabControl1Change();
                              return DispatchResult{};
                          },
                          [&](const event::FilesDropped& drop) {
                              HandleDroppedFiles(drop.paths);
                              return DispatchResult{};
                          },
                          [&](const event::ComboBoxChange& change) {
                              // Any number other than 1 or 2 falls to the third box, here and in
                              // the choice of handler below, so the state written and the handler
                              // run belong to the same box.
                              ComboBoxState& box = change.box == 1   ? ComboBox1
                                                   : change.box == 2 ? ComboBox2
                                                                     : ComboBox3;
                              box.text = change.text;
                              box.itemIndex = change.itemIndex;
                              if (change.box == 1)
                                  ComboBox1Change();
                              else if (change.box == 2)
                                  ComboBox2Change();
                              else
                                  ComboBox3Change();
                              return DispatchResult{};
                          },
                          [&](const event::UpDownClick& click) {
                              // Chosen as for the combo boxes. The position is stored in the
                              // model, while the direction of the click reaches the handler only
                              // as its argument.
                              UpDownState& upDown = click.upDown == 1   ? UpDown1
                                                    : click.upDown == 2 ? UpDown2
                                                                        : UpDown3;
                              upDown.position = click.position;
                              if (click.upDown == 1)
                                  UpDown1Click(click.up);
                              else if (click.upDown == 2)
                                  UpDown2Click(click.up);
                              else
                                  UpDown3Click(click.up);
                              return DispatchResult{};
                          },
                          [&](const event::Label2Click&) {
                              Label2Click();
                              return DispatchResult{};
                          },
                          [&](const event::Label2MouseDown&) {
                              Label2MouseDown();
                              return DispatchResult{};
                          },
                          [&](const event::Label2MouseUp&) {
                              Label2MouseUp();
                              return DispatchResult{};
                          },
                          [&](const event::CloseRequest& close) {
                              // Stored before FormClose runs, so the placement is already in the
                              // model during the close and remains there if FormClose throws.
                              placement = close.placement;
                              return DispatchResult{.closeAllowed = FormClose()};
                          },
                      },
                      userEvent);
}

} // namespace pix

/*
 * Turns each user event into a call on the window model. dispatch is the outer layer: it passes
 * the event to handle and turns a standard exception into an error box, so a failing command ends
 * there. handle picks one branch by the event's type, first storing what the event carries in the
 * control it concerns, then calling that control's handler, which finds the new state in place.
 * The DispatchResult carries back whether a key was taken and whether the window may close.
 */
#include "app/menu_table.h"
#include "app/window_model.h"

#include <array>
#include <new>
#include <utility>

namespace pix {

namespace {

// The general error box shows the failure's text ending in a full stop.
std::string withFullStop(std::string text) {
    // The Japanese full stop takes three bytes in UTF-8, so the last three bytes are compared; the
    // size test keeps the subtraction from wrapping on shorter text. Empty text comes back as a
    // lone full stop.
    const bool ends = (!text.empty() && text.back() == '.') ||
                      (text.size() >= 3 && text.compare(text.size() - 3, 3, "。") == 0);
    if (!ends)
        text += '.';
    return text;
}

// Joins the call operators of several lambdas into one object, so std::visit picks the branch by
// event type. An event type that no branch accepts fails to compile.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

// Must be called from inside a catch block: the bare throw raises the current exception again to
// learn its type, and with none in flight it would end the program.
void showFailure(Host& host) {
    std::string text;
    try {
        // bad_alloc derives from std::exception, so its handler has to come first or the user
        // would see the library's own wording.
        throw;
    } catch (const std::bad_alloc&) {
        text = "メモリが不足しています。";
    } catch (const std::exception& failure) {
        text = failure.what();
    }
    host.messageBox(withFullStop(text), "Pixmoira", MessageIcon::Error, MessageButtons::Ok);
}

// What a handler changed before it threw stays changed; only the rest of that command is skipped.
DispatchResult WindowModel::dispatch(const UserEvent& event) {
    try {
        return handle(event);
    } catch (const std::exception&) {
        showFailure(host_);
    }
    // A failed close still lets the window close: nothing may keep the user from quitting.
    return {};
}

DispatchResult WindowModel::handle(const UserEvent& userEvent) {
    // The controls events name by number (1, 2, 3), each with the handler of its change.
    using M = WindowModel;
    // Pointers to members pair each control with its handler, so one branch serves all three. The
    // position in the table is the event's number less one, so the order of rows matters.
    static constexpr std::array<std::pair<ComboBoxState M::*, void (M::*)()>, 3> kComboBoxes{{
        {&M::ComboBox1, &M::ComboBox1Change},
        {&M::ComboBox2, &M::ComboBox2Change},
        {&M::ComboBox3, &M::ComboBox3Change},
    }};
    static constexpr std::array<std::pair<UpDownState M::*, void (M::*)(bool)>, 3> kUpDowns{{
        {&M::UpDown1, &M::UpDown1Click},
        {&M::UpDown2, &M::UpDown2Click},
        {&M::UpDown3, &M::UpDown3Click},
    }};
    return std::visit(Overloaded{
                          [&](const event::MenuClick& click) {
                              // A click on a disabled item does nothing, whereas opening a menu
                              // title runs its handler without this test.
                              if (menuItem(click.item).enabled)
                                  runMenuHandler(click.item);
                              return DispatchResult{};
                          },
                          [&](const event::MenuOpen& open) {
                              runMenuHandler(open.title);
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
                              TabControl1.tabIndex = change.index;
                              TabControl1Change();
                              return DispatchResult{};
                          },
                          [&](const event::FilesDropped& drop) {
                              HandleDroppedFiles(drop.paths);
                              return DispatchResult{};
                          },
                          [&](const event::ComboBoxChange& change) {
                              // Box 3 reads row 2. A number outside 1 to 3 makes at() throw, and
                              // dispatch reports it before any control has changed.
                              const auto& [box, changed] = kComboBoxes.at(change.box - 1);
                              (this->*box).text = change.text;
                              (this->*box).itemIndex = change.itemIndex;
                              (this->*changed)();
                              return DispatchResult{};
                          },
                          [&](const event::UpDownClick& click) {
                              const auto& [upDown, clicked] = kUpDowns.at(click.upDown - 1);
                              (this->*upDown).position = click.position;
                              (this->*clicked)(click.up);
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
                              // Stored before FormClose runs, so the closing code already sees the
                              // window's final placement.
                              placement = close.placement;
                              return DispatchResult{.closeAllowed = FormClose()};
                          },
                      },
                      userEvent);
}

} // namespace pix

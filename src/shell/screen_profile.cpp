/*
 * Reads the colour profile that a desktop publishes as a property on the X11 root window. It asks
 * for the property's atom, then for its bytes, and waits for each reply. An empty result means
 * there is no profile to use, which is also the answer when Qt is not running on X11.
 */
#include "shell/screen_profile.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace pix {

namespace {

// Real monitor profiles are a few kilobytes; a property larger than this is not one.
constexpr std::uint32_t kMaxProfileWords = (4u << 20) / 4;

} // namespace

std::vector<std::uint8_t> screenProfile() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return {};
    const char name[] = "_ICC_PROFILE";
    // The 1 asks only for an existing atom, so a name nobody has defined gives none instead of
    // being created. The length, 12, leaves out the closing zero. Replies are allocated with
    // malloc, hence std::free.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, screen->root, atom->atom,
                                                XCB_ATOM_CARDINAL, 0, kMaxProfileWords),
                               nullptr),
        &std::free);
    // A property that is not set answers with format 0; profile bytes come as format 8.
    if (!property || property->format != 8)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(property.get()));
    // Copied out here, because the bytes lie inside the reply and go with it.
    return {bytes, bytes + xcb_get_property_value_length(property.get())};
}

} // namespace pix

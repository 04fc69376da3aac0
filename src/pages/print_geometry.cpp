/*
 * Turns a picture's on-screen size into printer pixels by way of its physical size.
 * plausibleScreen replaces unusable screen millimetres, each axis on its own; printRectangle
 * scales the two edges separately from a screen and a printer area. It does not call
 * plausibleScreen itself, so a caller that wants the repaired millimetres has to pass that result
 * in.
 */
#include "pages/print_geometry.h"

#include "base/error.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pix {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kFallbackDotsPerInch = 96;
// Wide enough for wall-sized televisions and dense panels alike; outside it a screen's
// millimetres are a placeholder, not a measurement.
constexpr double kLeastDotsPerInch = 10;
constexpr double kMostDotsPerInch = 2000;

int plausibleMillimetres(int pixels, int millimetres) {
    if (millimetres > 0) {
        const double dotsPerInch = pixels * kMillimetresPerInch / millimetres;
        if (dotsPerInch >= kLeastDotsPerInch && dotsPerInch <= kMostDotsPerInch)
            return millimetres;
    }
    // 1920 pixels reported with 0 mm become 1920 x 25.4 / 96 = 508 mm.
    return int(std::lround(pixels * kMillimetresPerInch / kFallbackDotsPerInch));
}

int printedEdge(int shown, int printerPixels, int screenMillimetres, int screenPixels,
                int printerMillimetres) {
    // Multiplies before dividing, so truncation happens once, at the end. 800 shown pixels, a
    // printer of 4800 pixels over 200 mm and a screen of 1920 pixels over 508 mm give 800 x 4800 x
    // 508 / (1920 x 200) = 5080.
    const std::int64_t edge = std::int64_t{shown} * printerPixels * screenMillimetres /
                              (std::int64_t{screenPixels} * printerMillimetres);
    // A shown size far beyond the paper is drawn clipped, never wrapped round.
    return int(std::clamp<std::int64_t>(edge, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

} // namespace

DeviceArea plausibleScreen(DeviceArea screen) {
    screen.widthMillimetres = plausibleMillimetres(screen.widthPixels, screen.widthMillimetres);
    screen.heightMillimetres = plausibleMillimetres(screen.heightPixels, screen.heightMillimetres);
    return screen;
}

PrintRect printRectangle(int shownWidth, int shownHeight, const DeviceArea& screen,
                         const DeviceArea& printer) {
    // Of the screen only the pixels are divisors, of the printer only the millimetres; the other
    // values are factors and go unchecked.
    if (screen.widthPixels <= 0 || screen.heightPixels <= 0)
        throw Error("画面の大きさがわからないため印刷できません。");
    if (printer.widthMillimetres <= 0 || printer.heightMillimetres <= 0)
        throw Error("プリンターの用紙の大きさがわからないため印刷できません。");
    return {20, 20,
            printedEdge(shownWidth, printer.widthPixels, screen.widthMillimetres,
                        screen.widthPixels, printer.widthMillimetres),
            printedEdge(shownHeight, printer.heightPixels, screen.heightMillimetres,
                        screen.heightPixels, printer.heightMillimetres)};
}

} // namespace pix

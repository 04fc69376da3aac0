#pragma once

namespace pix {

// A device's drawing area in pixels and in millimetres: a screen, or a printer's printable area.
struct DeviceArea {
    int widthPixels = 0, heightPixels = 0;
    int widthMillimetres = 0, heightMillimetres = 0;
    friend bool operator==(const DeviceArea&, const DeviceArea&) = default;
};

// Edges in printer pixels from the top-left corner of the printable area; right and bottom
// are the first column and row outside.
struct PrintRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PrintRect&, const PrintRect&) = default;
};

// The screen as reported, except that an axis whose millimetres are unusable (none, or a
// density outside 10..2000 dots per inch, as virtual screens report) gets the millimetres of
// 96 dots per inch.
DeviceArea plausibleScreen(DeviceArea screen);

// Where a picture shown at shownWidth x shownHeight is printed so that the paper shows it at
// its on-screen size: left and top 20, right shownWidth x printer pixels x screen millimetres
// / (screen pixels x printer millimetres), bottom alike, in 64-bit integers, truncated. The
// right edge is that width itself, not 20 more. Throws pix::Error when a device reports no
// size to divide by.
PrintRect printRectangle(int shownWidth, int shownHeight, const DeviceArea& screen,
                         const DeviceArea& printer);

} // namespace pix

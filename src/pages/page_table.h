#pragma once

#include "pages/size_presets.h"

#include <array>
#include <optional>
#include <string>

namespace pix {

inline constexpr int kPageSlots = 10;

// The ten text fields of a page, in their stored order.
enum class PageField {
    WidthPercent,
    SizePreset,
    FilePath,
    InUse,
    ShownWidth,
    ShownHeight,
    Modified,
    HeightPercent,
    BaseWidth,
    BaseHeight,
};
inline constexpr int kPageFields = 10;

// FilePath of a page pasted from the clipboard, which has no file yet.
inline constexpr const char* kClipboardFilePath = "1";
// The name such a page goes by in the caption and the messages.
inline constexpr const char* kClipboardPageName = "from Clipboard";

// What InUse holds: "0" a free slot, "1" a page, "2" a page of 256 grey levels.
enum class PageUse { Free, Page, Grey };

struct PageRecord {
    std::array<std::string, kPageFields> fields;
    // Beside the ten fields: the page's file was damaged when it was read, so the page holds
    // only what could be decoded and an overwrite would lose the rest.
    bool damagedFile = false;

    std::string& operator[](PageField field) { return fields[std::size_t(field)]; }
    const std::string& operator[](PageField field) const { return fields[std::size_t(field)]; }

    bool inUse() const { return (*this)[PageField::InUse] != "0"; }
    bool grey() const { return (*this)[PageField::InUse] == "2"; }
    void setUse(PageUse use) { (*this)[PageField::InUse] = char('0' + int(use)); }
    bool hasFile() const { return (*this)[PageField::FilePath] != kClipboardFilePath; }
    // Its file, or kClipboardPageName for a pasted page.
    std::string name() const {
        return hasFile() ? (*this)[PageField::FilePath] : kClipboardPageName;
    }
    bool modified() const { return (*this)[PageField::Modified] == "1"; }
    void setModified(bool modified);

    // The sizes and the preset as numbers; the record keeps them as its texts. A size text
    // that is no number throws pix::Error; a preset that is none reads as "Default".
    int shownWidth() const { return number(PageField::ShownWidth); }
    int shownHeight() const { return number(PageField::ShownHeight); }
    void setShownSize(int width, int height) {
        setNumber(PageField::ShownWidth, width);
        setNumber(PageField::ShownHeight, height);
    }
    int baseWidth() const { return number(PageField::BaseWidth); }
    int baseHeight() const { return number(PageField::BaseHeight); }
    void setBaseSize(int width, int height) {
        setNumber(PageField::BaseWidth, width);
        setNumber(PageField::BaseHeight, height);
    }
    int preset() const;
    // The page at preset, both percents at "100".
    void resetScale(int preset = kPresetDefault);

  private:
    int number(PageField field) const;
    void setNumber(PageField field, int value);
};

// The fields of the current page kept for undo, in their stored order.
enum class UndoField {
    WidthPercent,
    HeightPercent,
    SizePreset,
    InUse,
    ShownWidth,
    ShownHeight,
    BaseWidth,
    BaseHeight,
};
inline constexpr int kUndoFields = 8;

struct UndoRecord {
    std::array<std::string, kUndoFields> fields;
    // FilePath and Modified of a page whose picture a paste replaced: that change takes the
    // page's file too, so its undo gives them back. Empty for every other snapshot.
    struct PageFile {
        std::string filePath, modified;
    };
    std::optional<PageFile> pageFile;

    std::string& operator[](UndoField field) { return fields[std::size_t(field)]; }
    const std::string& operator[](UndoField field) const { return fields[std::size_t(field)]; }
};

} // namespace pix

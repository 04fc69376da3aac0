#include "app/window_model.h"
#include "base/text.h"

namespace pix {

namespace {

// Undo keeps these fields, each the page field of the same name.
constexpr std::pair<UndoField, PageField> kUndoFieldsOfPage[] = {
    {UndoField::WidthPercent, PageField::WidthPercent},
    {UndoField::SizePreset, PageField::SizePreset},
    {UndoField::InUse, PageField::InUse},
    {UndoField::ShownWidth, PageField::ShownWidth},
    {UndoField::ShownHeight, PageField::ShownHeight},
    {UndoField::HeightPercent, PageField::HeightPercent},
    {UndoField::BaseWidth, PageField::BaseWidth},
    {UndoField::BaseHeight, PageField::BaseHeight},
};

} // namespace

void WindowModel::TakeUndoSnapshot() {
    if (!hasCurrentPage())
        return;
    const int slot = currentSlot();
    for (auto [undoField, pageField] : kUndoFieldsOfPage)
        undoRecord[undoField] = pages_[slot].record[pageField];
    undoRecord.pageFile.reset();
    // Pictures are immutable values, so this copy can never see later changes of the page.
    undoPicture = pages_[slot].picture;
}

void WindowModel::Z1Click() {
    disarmUndo();
    if (!hasCurrentPage())
        return;
    const int slot = currentSlot();
    editPages([&](PageEdit& edit) {
        Page& page = edit[slot];
        page.picture = undoPicture;
        Image1.showAtNaturalSize(undoPicture);
        Image1.width = strToInt(undoRecord[UndoField::ShownWidth]);
        Image1.height = strToInt(undoRecord[UndoField::ShownHeight]);
        RecordShownSize(edit);

        for (auto [undoField, pageField] : kUndoFieldsOfPage)
            page.record[pageField] = undoRecord[undoField];
        if (const auto& file = undoRecord.pageFile) {
            page.record[PageField::FilePath] = file->filePath;
            page.record[PageField::Modified] = file->modified;
        }
        // The snapshot's shown size has its percents in it already.
        showAtPageScale(edit, false);
    });
    SetPageCaption();
}

void WindowModel::Z2Click() {
    Z1Click();
}

} // namespace pix

/*
 * Converts a page's text fields to and from typed values at each call, so no separately parsed
 * number can go stale.
 */
#include "pages/page_table.h"

#include "base/text.h"

namespace pix {

void PageRecord::setModified(bool modified) {
    (*this)[PageField::Modified] = modified ? "1" : "0";
}

int PageRecord::number(PageField field) const {
    return strToInt((*this)[field]);
}

void PageRecord::setNumber(PageField field, int value) {
    (*this)[field] = intToStr(value);
}

int PageRecord::preset() const {
    return strToIntDef((*this)[PageField::SizePreset], kPresetDefault);
}

// Leaves the shown and base sizes alone; a caller changes those itself.
void PageRecord::resetScale(int preset) {
    (*this)[PageField::SizePreset] = intToStr(preset);
    (*this)[PageField::WidthPercent] = "100";
    (*this)[PageField::HeightPercent] = "100";
}

} // namespace pix

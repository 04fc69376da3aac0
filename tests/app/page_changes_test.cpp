/*
 * Makes a page edit throw halfway and compares the page list with a copy taken beforehand, to show
 * that editPages applies a change completely or not at all.
 */
#include "base/error.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

TEST(PageChanges, AFailedChangeGivesEveryPageBackAsItWas) {
    ModelFixture f;
    f.open({f.writeBmp("a.bmp", 3, 2), f.writeBmp("b.bmp", 5, 4)});
    WindowModel& m = *f.model;
    const PageList before = m.pages();

    // Mixes a field, a picture, a removal and an added tab, so a partial rollback would show
    // somewhere.
    const auto failingChange = [](PageEdit& edit) {
        edit[0].record[PageField::WidthPercent] = "50";
        edit[1].picture = Picture();
        edit.remove(0);
        edit.addTab("c.bmp");
        throw Error("failed halfway");
    };
    EXPECT_THROW(m.editPages(failingChange), Error);

    ASSERT_EQ(m.pages().count(), 2);
    EXPECT_EQ(m.pages().tabTexts(), before.tabTexts());
    for (int slot = 0; slot < kPageSlots; ++slot) {
        EXPECT_EQ(m.pages()[slot].record.fields, before[slot].record.fields) << slot;
        // Compares addresses: each page must hold the same bitmap, not an equal copy.
        EXPECT_EQ(m.pages()[slot].picture.bitmap(), before[slot].picture.bitmap()) << slot;
    }
}

} // namespace
} // namespace pix

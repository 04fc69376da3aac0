/*
 * Checks the text of the version box in two ways: the content builder is called directly with a
 * given figure, and the menu command is dispatched to a model whose host records the dialogs it is
 * asked to show.
 */
#include "app/options/version_dialog_content.h"
#include "base/version.h"
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pix {
namespace {

TEST(VersionDialog, TheFreeResourcesLineNamesTheShareOrStaysEmpty) {
    EXPECT_EQ(versionDialogContent(82).freeResources, "残りｼｽﾃﾑﾘｿｰｽ :  　　82%");
    EXPECT_EQ(versionDialogContent(0).freeResources, "残りｼｽﾃﾑﾘｿｰｽ :  　　0%");
    // A missing figure empties the whole line, while a figure of 0 is still shown as 0%.
    EXPECT_EQ(versionDialogContent(std::nullopt).freeResources, "");
}

TEST(VersionDialog, TheCommandShowsTheVersionAndNoMessage) {
    ModelFixture f;
    f.model->dispatch(event::MenuClick{MenuId::N6});
    ASSERT_EQ(f.host.versionDialogs.size(), 1u);
    const VersionDialogContent& shown = f.host.versionDialogs[0];
    EXPECT_EQ(shown.product, "Pixmoira ");
    EXPECT_EQ(shown.version, std::string("Version ") + kVersion);
    EXPECT_FALSE(shown.notice.empty());
    EXPECT_FALSE(shown.contact.empty());
    // This machine's figure, whatever it is, in the line's form.
    EXPECT_THAT(shown.freeResources, ::testing::MatchesRegex("(残りｼｽﾃﾑﾘｿｰｽ :  　　[0-9]+%)?"));
    EXPECT_TRUE(f.host.messages.empty());
}

} // namespace
} // namespace pix

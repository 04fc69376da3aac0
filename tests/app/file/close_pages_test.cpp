/*
 * Drives a window model through its events and checks what closing a page, closing all pages and
 * quitting do to tabs, records, pictures, messages and settings. Answers to message boxes and save
 * dialogs are queued in f.host before the event that uses them, and the host records what it was
 * asked. Those records grow through a test unless it clears them, so the expected counts are
 * running totals. The fixture opens numbered pages whose widths differ, which lets a test
 * recognise a page after it has moved to another slot.
 */
#include "app/file/save_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The caption already holds the full path and size, so page 1 reads "p1.bmp(<path>/p1.bmp (2*2))"
// before the line break. Closing a single page passes YesNoCancel here; closing all and quitting
// pass YesNo.
ScriptedHost::Message question(const std::string& tab, const std::string& caption,
                               MessageButtons buttons) {
    return {tab + "(" + caption + ") \n は変更されています。\n保存しますか？", "確認",
            MessageIcon::Question, buttons};
}

// count pages p0.bmp, p1.bmp, ... of 1 + i by 2 pixels, the last one current.
class OpenPages : public ::testing::Test {
  protected:
    // Width 1 + i serves as the page's identity: openPages(3) gives widths 1, 2 and 3, all 2 high.
    void openPages(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
            paths.push_back(f.writeBmp("p" + std::to_string(i) + ".bmp", 1 + i, 2, i));
        f.open(paths);
    }
    void select(int tab) { m.dispatch(event::TabChange{tab}); }
    void click(MenuId item) { m.dispatch(event::MenuClick{item}); }
    DispatchResult closeWindow() { return m.dispatch(event::CloseRequest{m.placement}); }
    std::string pagePath(int i) const { return f.path("p" + std::to_string(i) + ".bmp"); }
    // Holds for a page that still has its first file name and full size: captionOf(1) ends in
    // "p1.bmp (2*2)". After a save under another name it no longer fits.
    std::string captionOf(int i) const {
        return pagePath(i) + " (" + std::to_string(1 + i) + "*2)";
    }
    // The empty window is more than zero tabs: the tab index is -1, the image shrinks to 1 by 1,
    // the page commands are off, and neither the slots nor the undo copy hold a picture.
    void expectNoPageLeft() {
        EXPECT_THAT(m.pages().tabTexts(), IsEmpty());
        EXPECT_EQ(m.controls().TabControl1.tabIndex, -1);
        EXPECT_EQ(m.controls().caption, "Pixmoira");
        EXPECT_TRUE(m.controls().Image1.picture.empty());
        EXPECT_EQ(m.controls().Image1.width, 1);
        EXPECT_EQ(m.controls().Image1.height, 1);
        for (MenuId item : {MenuId::Save1, MenuId::Close1, MenuId::Close2, MenuId::Effect1,
                            MenuId::N7, MenuId::Z1})
            EXPECT_FALSE(m.controls().menuItem(item).enabled) << menuName(item);
        // Closed pages give their memory back.
        for (int slot = 0; slot < kPageSlots; ++slot)
            EXPECT_TRUE(m.pages()[slot].picture.empty());
        EXPECT_TRUE(m.undoPicture.empty());
    }

    // Must stay declared before m, because members are initialised in declaration order and m
    // binds to *f.model.
    ModelFixture f;
    WindowModel& m = *f.model;
};

TEST_F(OpenPages, ClosingMovesTheLaterPagesDownAndShowsTheOneBefore) {
    struct Case {
        int pages, closed;
        std::vector<int> left; // former page numbers, in tab order
        int current;
    };
    // The page shown afterwards is the closed index minus one, but not below 0: closing 1 of 3
    // shows tab 0, closing 0 shows the former page 1, now at tab 0, and closing 9 of 10 shows tab
    // 8.
    const Case cases[] = {
        {3, 1, {0, 2}, 0},
        {3, 0, {1, 2}, 0},
        {10, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, closing " << c.closed);
        // Clears the pages of the previous case. They are unmodified, so no question is raised and
        // the check for an empty message list still holds in later cases.
        click(MenuId::AllClose1);
        openPages(c.pages);
        select(c.closed);
        click(MenuId::Close2);

        ASSERT_EQ(m.openPageCount(), int(c.left.size()));
        for (std::size_t tab = 0; tab < c.left.size(); ++tab) {
            const int former = c.left[tab];
            // Name, path and picture are checked separately, since all three have to move
            // together. With page 1 of 3 closed, tab 1 must hold p2.bmp with width 3.
            EXPECT_EQ(m.pages()[int(tab)].tabText, "p" + std::to_string(former) + ".bmp");
            EXPECT_EQ(m.pages()[int(tab)].record[PageField::FilePath], pagePath(former));
            EXPECT_EQ(m.pages()[int(tab)].picture.width(), 1 + former);
        }
        EXPECT_EQ(m.controls().TabControl1.tabIndex, c.current);
        EXPECT_EQ(m.controls().caption, captionOf(c.left[std::size_t(c.current)]));
        // The slot that becomes free is the last used one, not the closed one, because later pages
        // move down: closing 1 of 3 frees slot 2.
        EXPECT_EQ(m.pages()[c.pages - 1].record[PageField::InUse], "0");
        EXPECT_TRUE(m.pages()[c.pages - 1].picture.empty());
        EXPECT_FALSE(m.controls().menuItem(MenuId::Z2).enabled);
        EXPECT_THAT(f.host.messages, IsEmpty());
    }
}

TEST_F(OpenPages, ClosingTheOnlyPageLeavesTheEmptyWindow) {
    openPages(1);
    click(MenuId::Close1);
    expectNoPageLeft();
}

TEST_F(OpenPages, TheThreeAnswersToTheCloseQuestion) {
    openPages(2);
    editPage(m, 1, [&](Page& page) { page.record.setModified(true); });
    const auto asked = question("p1.bmp", captionOf(1), MessageButtons::YesNoCancel);

    // Cancel on the question itself ends the command before any save dialog appears.
    f.host.messageAnswers.push_back(MessageAnswer::Cancel);
    click(MenuId::Close1);
    // Yes, then cancelling the save dialog, keeps the page too.
    f.host.messageAnswers.push_back(MessageAnswer::Yes);
    // No save answer is queued here, and the scripted host treats that as a cancelled dialog.
    click(MenuId::Close1);
    EXPECT_THAT(f.host.messages, ElementsAre(asked, asked));
    // Two questions but one dialog: the Cancel answer never reached it, the Yes answer did.
    EXPECT_EQ(f.host.saveRequests.size(), 1u);
    EXPECT_EQ(m.openPageCount(), 2);
    EXPECT_EQ(m.pages()[1].record[PageField::Modified], "1");
    EXPECT_EQ(m.pages()[1].picture.width(), 2);

    f.host.messageAnswers.push_back(MessageAnswer::Yes);
    f.host.saveAnswers.push_back(f.path("saved.bmp"));
    click(MenuId::Close1);
    EXPECT_TRUE(std::filesystem::exists(f.path("saved.bmp")));
    EXPECT_EQ(m.openPageCount(), 1);

    // Page 0 is the last one open, so answering No discards its change and leaves the empty
    // window.
    editPage(m, 0, [&](Page& page) { page.record.setModified(true); });
    f.host.messageAnswers.push_back(MessageAnswer::No);
    click(MenuId::Close1);
    expectNoPageLeft();
    // Still two requests, the cancelled one and the one for saved.bmp, which shows that No opens
    // no save dialog.
    EXPECT_EQ(f.host.saveRequests.size(), 2u);
}

TEST_F(OpenPages, AFailedSaveKeepsThePageOpen) {
    openPages(2);
    editPage(m, 1, [&](Page& page) { page.record.setModified(true); });
    // A folder with the chosen file name makes the write fail after the dialog has been answered.
    std::filesystem::create_directory(f.path("folder.bmp"));
    f.host.messageAnswers.push_back(MessageAnswer::Yes);
    f.host.saveAnswers.push_back(f.path("folder.bmp"));
    click(MenuId::Close1);
    // The question comes first and the write error second. This is an ASSERT because messages[1]
    // is read next.
    ASSERT_EQ(f.host.messages.size(), 2u);
    EXPECT_EQ(f.host.messages[1].text, f.path("folder.bmp") + " に書き込めません: フォルダです。");
    EXPECT_EQ(m.openPageCount(), 2);
    EXPECT_EQ(m.pages()[1].record[PageField::Modified], "1");
}

TEST_F(OpenPages, CloseAllAsksAboutEachChangedPageInTabOrder) {
    openPages(4);
    editPage(m, 1, [&](Page& page) { page.record.setModified(true); });
    editPage(m, 3, [&](Page& page) { page.record.setModified(true); });
    // Answers are used in tab order: Yes goes to page 1, which then takes the one queued save
    // path, and No goes to page 3. Pages 0 and 2 are unchanged and raise no question.
    f.host.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
    f.host.saveAnswers.push_back(f.path("one.bmp"));
    click(MenuId::AllClose1);

    EXPECT_THAT(f.host.messages,
                ElementsAre(question("p1.bmp", captionOf(1), MessageButtons::YesNo),
                            question("p3.bmp", captionOf(3), MessageButtons::YesNo)));
    EXPECT_TRUE(std::filesystem::exists(f.path("one.bmp")));
    expectNoPageLeft();
    for (int slot = 0; slot < kPageSlots; ++slot) {
        const PageRecord& page = m.pages()[slot].record;
        EXPECT_EQ(page[PageField::InUse], "0");
        EXPECT_EQ(page[PageField::Modified], "0");
    }
    // File names stay; the shown size is that of the last page shown.
    EXPECT_EQ(m.pages()[3].record.fields,
              (std::array<std::string, 10>{"100", "0", pagePath(3), "0", "4", "2", "0", "100", "4",
                                           "2"}));
    // Saving gave page 1 its new path before it was closed, and the closed record keeps it.
    EXPECT_EQ(m.pages()[1].record[PageField::FilePath], f.path("one.bmp"));
    // PagesOpened is not the number of open pages: closing all four does not lower it.
    EXPECT_EQ(m.PagesOpened, 4);
}

TEST_F(OpenPages, CloseAllStopsBeforeAnythingGoesWhenTheSaveDialogIsCancelled) {
    openPages(3);
    editPage(m, 0, [&](Page& page) { page.record.setModified(true); });
    editPage(m, 2, [&](Page& page) { page.record.setModified(true); });
    // One Yes and no save path: the dialog for page 0 counts as cancelled, so page 2 is never
    // asked about and unchanged page 1 stays open as well.
    f.host.messageAnswers = {MessageAnswer::Yes};
    click(MenuId::AllClose1);
    EXPECT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(m.openPageCount(), 3);
    // Opening left tab 2 current. The index is 0 now because the page being asked about was
    // brought to the front.
    EXPECT_EQ(m.controls().TabControl1.tabIndex, 0);
    EXPECT_EQ(m.pages()[2].record[PageField::InUse], "1");
    EXPECT_FALSE(m.pages()[2].picture.empty());
}

TEST_F(OpenPages, QuittingAsksAboutEachChangedPageThenWritesThePlacement) {
    openPages(3);
    editPage(m, 0, [&](Page& page) { page.record.setModified(true); });
    editPage(m, 2, [&](Page& page) { page.record.setModified(true); });
    f.host.messageAnswers = {MessageAnswer::No, MessageAnswer::No};
    EXPECT_TRUE(closeWindow().closeAllowed);
    EXPECT_THAT(f.host.messages,
                ElementsAre(question("p0.bmp", captionOf(0), MessageButtons::YesNo),
                            question("p2.bmp", captionOf(2), MessageButtons::YesNo)));
    EXPECT_NE(f.settingsText().find("[FormSize]"), std::string::npos);
}

TEST_F(OpenPages, QuittingStopsWhenASaveIsCancelledOrFails) {
    openPages(2);
    editPage(m, 1, [&](Page& page) { page.record.setModified(true); });
    std::filesystem::create_directory(f.path("folder.bmp"));
    f.host.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    // The first attempt to quit meets a cancelled dialog, the second a path that cannot be
    // written.
    f.host.saveAnswers = {std::nullopt, f.path("folder.bmp")};
    EXPECT_FALSE(closeWindow().closeAllowed);
    EXPECT_FALSE(closeWindow().closeAllowed);
    // Two questions, one per attempt, plus the write error of the second attempt, which is why the
    // error is messages[2].
    ASSERT_EQ(f.host.messages.size(), 3u);
    EXPECT_EQ(f.host.messages[2].title, "Pixmoira");
    EXPECT_EQ(m.openPageCount(), 2);
    EXPECT_FALSE(m.pages()[1].picture.empty());
    // The settings are written only by a close that goes through.
    EXPECT_EQ(f.settingsText().find("[FormSize]"), std::string::npos);
}

TEST_F(OpenPages, TheConfirmationSwitches) {
    struct Case {
        int skipClose, skipExit;
        std::size_t closeQuestions, exitQuestions;
    };
    // With the close question on, three modified pages give three questions: one from Close1 and
    // two from AllClose1. The quit question follows its own switch, as {1, 0} and {0, 1} show.
    for (const Case& c : {Case{0, 0, 3, 1}, Case{1, 0, 0, 1}, Case{1, 1, 0, 0}, Case{0, 1, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.skipClose << c.skipExit);
        // Turned off first so that a modified page left by the previous case cannot raise a
        // question while the window is cleared.
        applyChangedOptions(m, [](Options& options) { options.confirmClose = false; });
        click(MenuId::AllClose1);
        openPages(3);
        applyChangedOptions(m, [&](Options& options) {
            // The table holds skip flags and the options hold confirm flags, so 0 switches the
            // question on.
            options.confirmClose = c.skipClose == 0;
            options.confirmExit = c.skipExit == 0;
        });
        for (int slot = 0; slot < 3; ++slot)
            editPage(m, slot, [&](Page& page) { page.record.setModified(true); });
        f.host.messages.clear();
        // Four answers cover the longest case, {0, 0}: three questions while closing and one while
        // quitting.
        f.host.messageAnswers.assign(4, MessageAnswer::No);
        click(MenuId::Close1);
        select(0);
        click(MenuId::AllClose1);
        EXPECT_EQ(f.host.messages.size(), c.closeQuestions);

        openPages(1);
        editPage(m, 0, [&](Page& page) { page.record.setModified(true); });
        // Drops the messages from closing so that the next count covers quitting alone. The unused
        // No answers stay queued for it.
        f.host.messages.clear();
        EXPECT_TRUE(closeWindow().closeAllowed);
        EXPECT_EQ(f.host.messages.size(), c.exitQuestions);
    }
}

TEST_F(OpenPages, QuittingWithNoPageAsksNothing) {
    EXPECT_TRUE(closeWindow().closeAllowed);
    EXPECT_THAT(f.host.messages, IsEmpty());
    // The placement is written even when there was no page to ask about.
    EXPECT_NE(f.settingsText().find("[FormSize]"), std::string::npos);
}

} // namespace
} // namespace pix

/*
 * Checks pasting from the clipboard: as a new page, into the current page, and into a window whose
 * ten page slots are full. The fixtures offer a picture through the scripted host, run the paste
 * command and compare tabs, page records, controls and messages. Tabs and records must stay in
 * step whether the paste succeeds, fails or is cancelled halfway. Pictures differ in width, so a
 * width tells which page sits in a slot, and the numbers in tab names show how many pages have
 * been counted.
 */
#include "io/memory_budget.h"
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pix {
namespace {

using ::testing::ElementsAre;

const std::string kPasteFailed = "貼り付けをすることができませんでした。";
const std::string kTenOpen = "すでに10個開いています。\n現在のページを閉じて貼り付けますか？";

// Fills the pixel data with one value, so two pictures differ by their size or by that value.
Picture clipboardBitmap(int width, int height, std::uint8_t value) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    std::fill(bitmap.data(), bitmap.data() + bitmap.byteSize(), value);
    return Picture(std::move(bitmap));
}

struct Paste : ::testing::Test {
    ModelFixture f;
    WindowModel& m = *f.model;

    // The offer and the content are set apart from each other: an empty picture passed here is
    // announced as available but gone when it is read.
    void offer(Picture picture) {
        f.host.clipboardPictureOffered = true;
        f.host.clipboardContent = std::move(picture);
    }
    // The Edit menu opens first, as it would for a user, because that is when Paste1 follows the
    // clipboard.
    void paste() {
        m.dispatch(event::MenuOpen{MenuId::Edit1});
        m.dispatch(event::MenuClick{MenuId::Paste1});
    }
    // Widths count up from 4, so page0.bmp is 4 wide, page1.bmp 5 and so on.
    void openFiles(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
            paths.push_back(f.writeBmp("page" + std::to_string(i) + ".bmp", 4 + i, 2));
        f.open(paths);
    }
    // Tabs and page records in step: tab i shows slot i, and every other slot is free.
    void expectTabsAndRecordsInStep() {
        for (int slot = 0; slot < kPageSlots; ++slot)
            EXPECT_EQ(m.pages()[slot].record.inUse(), slot < m.openPageCount()) << "slot " << slot;
    }
    std::vector<std::string> messageTexts() {
        std::vector<std::string> texts;
        for (const auto& message : f.host.messages)
            texts.push_back(message.text);
        return texts;
    }
    // The expected wording, for example "Image10(from Clipboard)" on the middle line for a pasted
    // page that was never saved.
    std::string saveQuestion(const std::string& tab, const std::string& name) {
        return "変更があります。\n" + tab + "(" + name + ")\n保存しますか？";
    }
};

// Tab 1 is current when the paste comes, so landing in slot 4 shows that the new page goes to the
// end and not next to the current one. The 50 percent set on slot 3 must neither carry over to the
// new page nor be lost.
TEST_F(Paste, OpensANewChangedPageAtTheEndWithTheRecordOfAPastedPicture) {
    openFiles(4);
    editPage(m, 3, [&](Page& page) { page.record[PageField::WidthPercent] = "50"; });
    m.dispatch(event::TabChange{1});
    offer(clipboardBitmap(30, 20, 7));
    paste();

    ASSERT_EQ(m.openPageCount(), 5);
    EXPECT_EQ(m.pages()[4].tabText, "Image5");
    EXPECT_EQ(m.currentSlot(), 4);
    EXPECT_EQ(m.PagesOpened, 5);
    // The whole record is compared at once, so a field left unset or taken from another page shows
    // up here.
    EXPECT_EQ(m.pages()[4].record.fields,
              (std::array<std::string, kPageFields>{"100", "0", "1", "1", "30", "20", "1", "100",
                                                    "30", "20"}));
    EXPECT_EQ(m.pages()[4].picture.bitmap(), f.host.clipboardContent.bitmap());
    EXPECT_EQ(m.controls().Image1.width, 30);
    EXPECT_EQ(m.controls().Image1.height, 20);
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.controls().ComboBox3.text, "100");
    EXPECT_EQ(m.controls().ComboBox2.itemIndex, 0);
    EXPECT_EQ(m.controls().caption, "from Clipboard (30*20)");
    EXPECT_EQ(m.CurrentShownWidth, 30);
    EXPECT_EQ(m.OpeningInProgress, 0);
    // The page as pasted is the undo snapshot; only the main menu's undo is offered.
    EXPECT_EQ(m.undoPicture.bitmap(), m.pages()[4].picture.bitmap());
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled);
    EXPECT_TRUE(m.controls().menuItem(MenuId::Paste1).enabled &&
                m.controls().menuItem(MenuId::Paste2).enabled);
    // Other pages keep their records.
    EXPECT_EQ(m.pages()[3].record[PageField::WidthPercent], "50");
    EXPECT_TRUE(f.host.messages.empty());
}

TEST_F(Paste, WithNoPageOpenANewPageIsMadeWhateverTheSetting) {
    // Each round builds its own fixture, because the first paste would leave a page open for the
    // second. With 1 the setting asks for the current page, but there is none, so both rounds must
    // end with the single tab "Image1".
    for (const int intoCurrentPage : {0, 1}) {
        ModelFixture g;
        applyChangedOptions(
            *g.model, [&](Options& options) { options.pasteOpensTab = intoCurrentPage == 0; });
        g.host.clipboardPictureOffered = true;
        g.host.clipboardContent = clipboardBitmap(5, 6, 1);
        g.model->dispatch(event::ShortcutKey{"Ctrl+V", false});
        EXPECT_EQ(g.model->pages().tabTexts(), std::vector<std::string>{"Image1"});
        EXPECT_EQ(g.model->currentSlot(), 0);
        EXPECT_EQ(g.model->controls().caption, "from Clipboard (5*6)");
        EXPECT_TRUE(g.model->controls().menuItem(MenuId::Copy1).enabled);
    }
}

// Only the tab text survives: the page keeps the name page0.bmp while its record turns into that
// of a clipboard picture. PagesOpened stays at 2, as no page was added.
TEST_F(Paste, IntoTheCurrentPageMakesItAClipboardPageThatKeepsItsTab) {
    openFiles(2);
    m.dispatch(event::TabChange{0});
    applyChangedOptions(m, [](Options& options) { options.pasteOpensTab = false; });
    offer(clipboardBitmap(9, 3, 50));
    paste();

    EXPECT_EQ(m.pages().tabTexts(), (std::vector<std::string>{"page0.bmp", "page1.bmp"}));
    EXPECT_EQ(m.currentSlot(), 0);
    EXPECT_EQ(m.PagesOpened, 2);
    // "1" in place of a path marks a page that came from the clipboard. Having no file behind it,
    // the page offers neither Save1 nor F5 further down, just SaveAs1.
    EXPECT_EQ(m.pages()[0].record[PageField::FilePath], "1");
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "1");
    EXPECT_EQ(m.pages()[0].record[PageField::BaseWidth], "9");
    EXPECT_EQ(m.pages()[0].picture.width(), 9);
    EXPECT_EQ(m.controls().caption, "from Clipboard (9*3)");
    EXPECT_EQ(m.OpeningInProgress, 0);
    m.dispatch(event::MenuOpen{MenuId::FileF1});
    EXPECT_FALSE(m.controls().menuItem(MenuId::Save1).enabled);
    EXPECT_FALSE(m.controls().menuItem(MenuId::F5).enabled);
    EXPECT_TRUE(m.controls().menuItem(MenuId::SaveAs1).enabled);
    EXPECT_EQ(m.pages()[1].record[PageField::FilePath], f.path("page1.bmp"));
}

// The undo snapshot of a new page is the pasted picture itself, so undo neither removes the page
// nor goes back to the one shown before.
TEST_F(Paste, UndoAfterAPasteAsANewPageShowsThePastedPictureAgain) {
    openFiles(1);
    offer(clipboardBitmap(9, 3, 50));
    paste();
    m.dispatch(event::MenuClick{MenuId::Z1});
    EXPECT_EQ(m.currentSlot(), 1);
    EXPECT_EQ(m.pages()[1].picture.width(), 9);
    EXPECT_EQ(m.controls().Image1.picture.width(), 9);
    EXPECT_EQ(m.controls().caption, "from Clipboard (9*3)");
}

// The page a paste replaced comes back whole with one Ctrl+Z, from the tab area too.
TEST_F(Paste, OneUndoAfterAPasteIntoThePageBringsThePageBack) {
    openFiles(1);
    m.dispatch(event::ComboBoxChange{2, "640*480", 7}); // a changed page, shown at 640*480
    const std::string caption = m.controls().caption;
    // Record and picture are copied now, after the size change and before the paste overwrites the
    // page, so that the undo can be checked against them.
    const PageRecord before = m.pages()[0].record;
    const Picture picture = m.pages()[0].picture;
    ASSERT_EQ(before[PageField::Modified], "1");
    applyChangedOptions(m, [](Options& options) { options.pasteOpensTab = false; });
    offer(clipboardBitmap(9, 3, 50));
    paste();
    ASSERT_EQ(m.controls().caption, "from Clipboard (9*3)");

    // The key comes from the tab area and so goes to the pop-up menu's undo, which must therefore
    // be enabled after a paste into a page.
    EXPECT_TRUE(m.dispatch(event::ShortcutKey{"Ctrl+Z", true}).keyTaken);
    EXPECT_EQ(m.pages()[0].record.fields, before.fields);
    EXPECT_EQ(m.pages()[0].picture.bitmap(), picture.bitmap());
    EXPECT_EQ(m.controls().Image1.picture.bitmap(), picture.bitmap());
    EXPECT_EQ(m.controls().Image1.width, 640);
    EXPECT_EQ(m.controls().Image1.height, 480);
    EXPECT_EQ(m.controls().caption, caption);
    EXPECT_EQ(m.controls().ComboBox2.itemIndex, 7);
    EXPECT_TRUE(f.host.messages.empty());
    // A later change's undo leaves the file and mark to the page, as before.
    m.dispatch(event::ComboBoxChange{2, "800*600", 8});
    // The mark is cleared between the change and its undo. Had undo put the whole record back, as
    // it does after a paste, Modified would be "1" again.
    editPage(m, 0, [&](Page& page) { page.record.setModified(false); });
    m.dispatch(event::MenuClick{MenuId::Z1});
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "0");
}

// A vector picture stays one when pasted, with its size in the caption. Color1 then answers with
// an error message and must leave the page as it was.
TEST_F(Paste, AVectorPictureIsShownAndRefusedByTheEffects) {
    offer(Picture(VectorImage{40, 30, "<svg/>"}));
    paste();
    ASSERT_EQ(m.pages()[0].picture.kind(), Picture::Kind::Vector);
    EXPECT_EQ(m.controls().caption, "from Clipboard (40*30)");
    m.dispatch(event::MenuClick{MenuId::Color1});
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].title, "Pixmoiraエラー");
    EXPECT_EQ(m.pages()[0].picture.kind(), Picture::Kind::Vector);
}

// By the time the read fails, a tab for the new page has been made and has to go again, with slot
// 0 current as before. The two files and the failed paste count as three pages, so the next one is
// named "Image4".
TEST_F(Paste, APictureGoneFromTheClipboardFailsAndTakesItsTabAwayAgain) {
    openFiles(2);
    m.dispatch(event::TabChange{0});
    const std::string caption = m.controls().caption;
    offer(Picture());
    paste();
    EXPECT_THAT(f.host.messages,
                ElementsAre(ScriptedHost::Message{kPasteFailed, "エラー", MessageIcon::Error,
                                                  MessageButtons::Ok}));
    EXPECT_EQ(m.pages().tabTexts(), (std::vector<std::string>{"page0.bmp", "page1.bmp"}));
    EXPECT_EQ(m.currentSlot(), 0);
    EXPECT_EQ(m.controls().caption, caption);
    EXPECT_EQ(m.OpeningInProgress, 0);
    expectTabsAndRecordsInStep();
    // The failed paste still counted its page.
    offer(clipboardBitmap(2, 2, 0));
    paste();
    EXPECT_EQ(m.pages().tabTexts().back(), "Image4");
}

// There is no new tab to take away in this mode; what matters is that the record and picture are
// not touched until the read has succeeded.
TEST_F(Paste, IntoTheCurrentPageAFailureLeavesThePageAsItWas) {
    openFiles(1);
    applyChangedOptions(m, [](Options& options) { options.pasteOpensTab = false; });
    offer(Picture());
    paste();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kPasteFailed});
    EXPECT_EQ(m.pages()[0].record[PageField::FilePath], f.path("page0.bmp"));
    EXPECT_EQ(m.pages()[0].picture.width(), 4);
    EXPECT_EQ(m.OpeningInProgress, 0);
}

// A clipboard picture whose decoding is refused for memory, as a big PNG's is.
struct TooBigForMemory : ScriptedHost {
    // The bitmap is built during the model's call, so the refusal arises inside the paste and not
    // while the test is being set up.
    Picture clipboardPicture() override { return Picture(Bitmap(2000, 2000, PixelFormat::Bgr24)); }
};

// The model under test is built on the special host; the fixture only lends its paths. The host is
// declared first so that it outlives the model using it.
TEST(PasteShortOfMemory, GivesTheMemoryMessageWithThePicturesSize) {
    TooBigForMemory host;
    host.clipboardPictureOffered = true;
    ModelFixture f;
    WindowModel m(host, f.path("Pixmoira.ini"), f.home);
    // The picture needs 2000 x 2000 x 3 = 12,000,000 bytes and the budget allows 1,048,576, which
    // the message gives as 12 MB and 1 MB.
    const ScopedMemoryBudget budget(std::int64_t{1} << 20);
    m.dispatch(event::ShortcutKey{"Ctrl+V", false});
    EXPECT_THAT(host.messages,
                ElementsAre(ScriptedHost::Message{
                    "メモリが足りないため 2000×2000 の画像を扱えません (必要 12 MB、空き 1 MB)。",
                    "エラー", MessageIcon::Error, MessageButtons::Ok}));
    EXPECT_TRUE(m.pages().tabTexts().empty());
}

// Ten pasted pages, each changed from the start; the last one is current.
struct PasteIntoFullWindow : Paste {
    // Slot i holds a picture 10 + i wide in tab "Image" plus i + 1, so slot 9 is 19 wide and named
    // "Image10". The 3 x 3 picture offered at the end is the one the tests then try to paste.
    PasteIntoFullWindow() {
        for (int i = 0; i < kPageSlots; ++i) {
            offer(clipboardBitmap(10 + i, 5, std::uint8_t(i)));
            paste();
        }
        offer(clipboardBitmap(3, 3, 99));
    }
};

// The refusal comes before anything is closed or counted: slot 9 is still 19 wide and PagesOpened
// is still 10.
TEST_F(PasteIntoFullWindow, NoToTheQuestionChangesNothing) {
    f.host.messageAnswers = {MessageAnswer::No};
    paste();
    EXPECT_THAT(f.host.messages,
                ElementsAre(ScriptedHost::Message{kTenOpen, "確認", MessageIcon::Question,
                                                  MessageButtons::YesNo}));
    EXPECT_EQ(m.openPageCount(), 10);
    EXPECT_EQ(m.PagesOpened, 10);
    EXPECT_EQ(m.pages()[9].record[PageField::FilePath], "1");
    EXPECT_EQ(m.pages()[9].picture.width(), 19);
}

TEST_F(PasteIntoFullWindow, NoToTheSaveQuestionReplacesTheChangedLastPage) {
    // Answers are used in order: Yes to closing the current page, No to saving it first.
    f.host.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
    paste();
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{kTenOpen, saveQuestion("Image10", "from Clipboard")}));
    EXPECT_TRUE(f.host.saveRequests.empty());
    ASSERT_EQ(m.openPageCount(), 10);
    // The freed slot is filled again, but the name counts on from ten pages to "Image11".
    EXPECT_EQ(m.pages()[9].tabText, "Image11");
    EXPECT_EQ(m.pages()[8].tabText, "Image9");
    EXPECT_EQ(m.currentSlot(), 9);
    EXPECT_EQ(m.pages()[9].picture.width(), 3);
    EXPECT_EQ(m.pages()[9].record[PageField::FilePath], "1");
    expectTabsAndRecordsInStep();
}

// No save answer is scripted, so the dialog counts as cancelled. The paste has to stop before the
// page is closed or a new one counted, although the user had agreed to both questions.
TEST_F(PasteIntoFullWindow, CancellingTheSaveDialogEndsThePasteAndKeepsThePage) {
    f.host.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    paste();
    // The dialog proposes the name the question showed (needs the real save-as).
    ASSERT_EQ(f.host.saveRequests.size(), 1u);
    EXPECT_EQ(f.host.saveRequests[0].fileName, "from Clipboard");
    EXPECT_EQ(m.openPageCount(), 10);
    EXPECT_EQ(m.pages()[9].tabText, "Image10");
    EXPECT_EQ(m.pages()[9].picture.width(), 19);
    // Still a clipboard page: no overwrite save of a file called "from Clipboard".
    EXPECT_EQ(m.pages()[9].record[PageField::FilePath], "1");
    EXPECT_EQ(m.controls().caption, "from Clipboard (19*5)");
    EXPECT_EQ(m.PagesOpened, 10);
    EXPECT_EQ(m.OpeningInProgress, 0);
    EXPECT_EQ(f.host.messages.size(), 2u);
}

// Here the dialog gets a path. The page is written to it and closed, and the paste then takes the
// free slot without a further click.
TEST_F(PasteIntoFullWindow, ASavedPageGoesAndThePasteGoesOn) {
    f.host.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    f.host.saveAnswers = {f.path("kept.bmp")};
    paste();
    // Needs the real save-as and compaction.
    EXPECT_TRUE(std::filesystem::exists(f.path("kept.bmp")));
    ASSERT_EQ(m.openPageCount(), 10);
    EXPECT_EQ(m.pages()[9].tabText, "Image11");
    EXPECT_EQ(m.pages()[9].picture.width(), 3);
    expectTabsAndRecordsInStep();
}

// Slot 3 held "Image4", 13 wide. Once it is gone, "Image5" with width 14 moves from slot 4 to 3
// and the page 19 wide from 9 to 8, which frees slot 9 for the paste.
TEST_F(PasteIntoFullWindow, AnUnchangedCurrentPageGoesWithoutAFurtherQuestion) {
    m.dispatch(event::TabChange{3});
    editPage(m, 3, [&](Page& page) { page.record[PageField::Modified] = "0"; });
    f.host.messageAnswers = {MessageAnswer::Yes};
    paste();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kTenOpen});
    // The later pages moved down one slot (needs the real compaction).
    ASSERT_EQ(m.openPageCount(), 10);
    EXPECT_EQ(m.pages()[3].tabText, "Image5");
    EXPECT_EQ(m.pages()[3].picture.width(), 14);
    EXPECT_EQ(m.pages()[8].picture.width(), 19);
    EXPECT_EQ(m.pages()[9].tabText, "Image11");
    EXPECT_EQ(m.pages()[9].picture.width(), 3);
    EXPECT_EQ(m.currentSlot(), 9);
    expectTabsAndRecordsInStep();
}

TEST_F(PasteIntoFullWindow, AFailedReadAfterThePageWentShowsItsNeighbour) {
    f.host.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
    // Replaces the fixture's 3 x 3 offer with a picture that is gone when read.
    offer(Picture());
    paste();
    EXPECT_EQ(messageTexts().back(), kPasteFailed);
    // The old page was closed before the read failed and does not come back. Nine pages remain,
    // and the last of them, slot 8 with width 10 + 8 = 18, becomes the current one.
    ASSERT_EQ(m.openPageCount(), 9);
    EXPECT_EQ(m.currentSlot(), 8);
    EXPECT_EQ(m.controls().caption, "from Clipboard (18*5)");
    EXPECT_EQ(m.controls().Image1.picture.width(), 18);
    EXPECT_EQ(m.OpeningInProgress, 0);
    expectTabsAndRecordsInStep();
}

} // namespace
} // namespace pix

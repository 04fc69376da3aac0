/*
 * Drives the effect commands through the model's events, with a scripted host that answers prompts
 * and records prompts and messages. A command snapshots the page, may ask for amounts, runs on the
 * full-size picture and then updates the record, the controls and the last effect, which F7 and
 * the label run again. Expected pixels follow from the fixture's simple colour pattern. Commands
 * differ on a cancelled prompt: some keep the previous last effect, others replace it.
 */
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pix {
namespace {

using ::testing::ElementsAre;

const std::string kEffectError =
    "考えられる原因…\nサポートしていない形式の画像に，\n効果処理を行おうとした。";
const std::string kFrameError = "考えられる原因…\nEMF(メタファイル),WMF(エンハンスドメタファイル)"
                                "形式の画像に，\n効果処理を行おうとした。";

// One page of 3 x 2 pixels, pixel (x, y) = blue x, green y, red 100.
struct EffectPage : ::testing::Test {
    ModelFixture f;
    WindowModel& m = *f.model;
    EffectPage() { f.open({f.writeBmp("page.bmp", 3, 2, 100)}); }

    void click(MenuId item) { m.dispatch(event::MenuClick{item}); }
    // Push answers before the click that uses them. std::nullopt is a cancelled prompt, and an
    // empty queue counts as cancelled too.
    void answer(std::optional<std::string> text) { f.host.inputAnswers.push_back(std::move(text)); }
    // Valid only for a Bgr24 bitmap on page 0, with three bytes a pixel in blue, green, red order.
    // Fetch the pointer again after each command, since an effect may replace the bitmap.
    const std::uint8_t* pixel(int x, int y) {
        return m.pages()[0].picture.bitmap()->row(y) + 3 * x;
    }
    // The text each prompt started with, in order; a refused answer shows up as the start of the
    // next prompt.
    std::vector<std::string> promptTexts() {
        std::vector<std::string> texts;
        for (const auto& input : f.host.inputs)
            texts.push_back(input.text);
        return texts;
    }
};

TEST_F(EffectPage, AnEffectChangesThePageAndNamesItselfForTheRepeat) {
    // At 50 percent the 3 wide picture is shown 2 wide, which tells the processed size from the
    // shown one.
    editPage(m, 0, [&](Page& page) { page.record[PageField::WidthPercent] = "50"; });
    m.dispatch(event::TabChange{0});
    ASSERT_EQ(m.controls().Image1.width, 2);
    click(MenuId::Color1);
    // Inverting gives 255 - 2 = 253 for blue and 255 - 100 = 155 for red.
    EXPECT_EQ(pixel(2, 1)[0], 253);
    EXPECT_EQ(pixel(2, 1)[2], 155);
    EXPECT_EQ(m.pages()[0].picture.width(), 3); // processed at full size
    EXPECT_EQ(m.controls().Image1.width, 2);    // shown at the same size
    // This compares pointers: the control and the page must share one bitmap, not hold equal
    // copies.
    EXPECT_EQ(m.controls().Image1.picture.bitmap(), m.pages()[0].picture.bitmap());
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "1");
    EXPECT_EQ(m.LastEffectCode, 9);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- 色の反転");
    EXPECT_TRUE(m.controls().menuItem(MenuId::LastEffect1).enabled &&
                m.controls().menuItem(MenuId::LastEffect2).enabled);
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled &&
                m.controls().menuItem(MenuId::Z2).enabled);

    // Inverting again brings blue back to 2; undo takes back only this repeat and so ends at 253.
    EXPECT_TRUE(m.dispatch(event::ShortcutKey{"F7", false}).keyTaken);
    EXPECT_EQ(pixel(2, 1)[0], 2);
    m.dispatch(event::MenuClick{MenuId::Z2});
    EXPECT_EQ(pixel(2, 1)[0], 253);
}

TEST_F(EffectPage, AmountsAreAskedUntilAcceptedAndRememberedPerCommand) {
    // 256 is out of range and abc is no number, so both are asked again; -40 passes and turns red
    // 100 into 60.
    answer("256");
    answer("abc");
    answer("-40");
    click(MenuId::Red3);
    EXPECT_EQ(f.host.inputs[0], (ScriptedHost::Input{"入力してください(-255～255)",
                                                     "赤成分を増減させる値は？", "0"}));
    EXPECT_THAT(promptTexts(), ElementsAre("0", "256", "abc"));
    EXPECT_EQ(pixel(0, 0)[2], 60);
    EXPECT_EQ(m.RedDelta, -40);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- 色成分値の増減(Red -40)");

    answer(std::nullopt);
    click(MenuId::Green3);
    EXPECT_EQ(f.host.inputs.back().text, "0");
    EXPECT_EQ(f.host.inputs.back().prompt, "緑成分を増減させる値は？");
    EXPECT_EQ(m.LastEffectCode, 21); // a cancelled prompt keeps the last effect

    // Red starts from its own -40 although green started from 0, and cancelling leaves the stored
    // amount alone.
    answer(std::nullopt);
    click(MenuId::Red3);
    EXPECT_EQ(f.host.inputs.back().text, "-40");
    EXPECT_EQ(m.RedDelta, -40);
}

TEST_F(EffectPage, RepeatingAnAmountAddsItAgainWithoutAsking) {
    answer("30");
    click(MenuId::All1);
    // Three runs of +30 add 90, so blue 1 becomes 91 and red 100 becomes 190, with no prompt after
    // the first run.
    const std::size_t asked = f.host.inputs.size();
    m.dispatch(event::ShortcutKey{"F7", true});
    m.dispatch(event::Label2Click{});
    EXPECT_EQ(f.host.inputs.size(), asked);
    EXPECT_EQ(pixel(1, 1)[0], 91);
    EXPECT_EQ(pixel(1, 1)[2], 190);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- 色成分値の増減(All 30)");
}

TEST_F(EffectPage, ACancelledComponentValueLeavesTheLastEffectButTakesTheSnapshot) {
    click(MenuId::Kaiten180);
    // The 5 wide picture marks the snapshot: the width of 5 checked below can only come from the
    // cancelled command, as the rotation's snapshot was 3 wide.
    editPage(m, 0, [&](Page& page) { page.picture = Picture(Bitmap(5, 5, PixelFormat::Bgr24)); });
    setUpControls(
        m, [&](WindowControls& controls) { controls.Image1.picture = m.pages()[0].picture; });
    answer(std::nullopt);
    click(MenuId::Blue2);
    EXPECT_EQ(f.host.inputs[0],
              (ScriptedHost::Input{"入力してください(0～255)", "色成分の値は？", "0"}));
    EXPECT_EQ(m.LastEffectCode, 11);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- 回転180°");
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z2).enabled);
    EXPECT_EQ(m.undoPicture.width(), 5);

    // The value is asked again from "0" by the command and by the repeat.
    answer("300");
    answer("7");
    click(MenuId::Blue2);
    answer("9");
    m.dispatch(event::ShortcutKey{"F7", false});
    // The first 0 is the cancelled prompt. Then 300 is refused and 7 accepted, and the repeat
    // starts from 0 again, not from 7.
    EXPECT_THAT(promptTexts(), ElementsAre("0", "0", "300", "0"));
    // Byte 12 of row 4 is the blue of pixel (4, 4), the last in the 5 x 5 picture.
    EXPECT_EQ(m.pages()[0].picture.bitmap()->row(4)[12], 9);
}

TEST_F(EffectPage, ACancelledMosaicStillBecomesTheLastEffect) {
    answer(std::nullopt);
    // Unlike the component value above, the mosaic is named as the last effect even though the
    // page was not changed.
    click(MenuId::Mozaiku1);
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "0");
    EXPECT_EQ(m.LastEffectCode, 7);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- モザイク");
    answer("x"); // blocks of 8
    m.dispatch(event::ShortcutKey{"F7", false});
    EXPECT_THAT(promptTexts(), ElementsAre("5", "5"));
    EXPECT_EQ(f.host.inputs[0].prompt, "ブロックサイズは？");
    EXPECT_EQ(pixel(0, 0)[0], 1); // (0 + 1 + 2) x 2 / 6
    EXPECT_EQ(pixel(2, 1)[1], 0); // (0 x 3 + 1 x 3) / 6
}

TEST_F(EffectPage, AGraphPaperRefusedResetsTheCellSize) {
    // 0 lies below the range of 1 to 255. The page stays unmodified and the label loses its colour
    // and size, yet the graph paper still becomes the last effect.
    answer("0");
    click(MenuId::HWhite);
    EXPECT_EQ(f.host.inputs[0],
              (ScriptedHost::Input{"入力してください(1～255)", "1マスの大きさは？", "0"}));
    EXPECT_EQ(m.GridCellSize, 0);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- 方眼紙");
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "0");

    answer("1");
    click(MenuId::HBlack);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- 方眼紙(黒, 1)");
    EXPECT_EQ(pixel(1, 1)[2], 100); // a cell pixel
    EXPECT_EQ(pixel(2, 1)[2], 0);   // column 2 is a line
    answer("junk");                 // the remembered size
    m.dispatch(event::ShortcutKey{"F7", false});
    EXPECT_EQ(f.host.inputs.back().text, "1");
    EXPECT_EQ(m.GridCellSize, 1);
}

TEST_F(EffectPage, TheFrameAsksWidthThenAmountAndRemembersBoth) {
    // 501 and 9999 are refused, so four prompts come: the width twice, then the amount twice.
    answer("501");
    answer("1");
    answer("9999");
    answer("-100");
    click(MenuId::Flame1);
    EXPECT_THAT(promptTexts(), ElementsAre("0", "501", "0", "9999"));
    EXPECT_EQ(f.host.inputs[2].prompt, "増減値は？");
    EXPECT_EQ(m.FrameWidth, 1);
    EXPECT_EQ(m.FrameDelta, -100);
    EXPECT_EQ(pixel(1, 0)[2], 0);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- ふれ～む");

    // The width 2 is accepted but the amount is cancelled, and FrameWidth stays 1: a new width is
    // stored only once the amount is accepted too.
    answer("2");
    answer(std::nullopt);
    m.dispatch(event::Label2Click{});
    EXPECT_EQ(f.host.inputs[4].text, "1");
    EXPECT_EQ(f.host.inputs[5].text, "-100");
    EXPECT_EQ(m.FrameWidth, 1);
}

TEST_F(EffectPage, RotationTurnsTheShownSizeAndCaption) {
    click(MenuId::Kaiten90);
    EXPECT_EQ(m.pages()[0].picture.width(), 2);
    EXPECT_EQ(m.pages()[0].record[PageField::ShownWidth], "2");
    EXPECT_EQ(m.pages()[0].record[PageField::ShownHeight], "3");
    EXPECT_EQ(m.controls().Image1.width, 2);
    EXPECT_EQ(m.controls().caption, f.path("page.bmp") + " (2*3)");
    click(MenuId::Z1);
    EXPECT_EQ(m.pages()[0].record[PageField::ShownWidth], "3");
    EXPECT_EQ(m.controls().caption, f.path("page.bmp") + " (3*2)");
}

TEST_F(EffectPage, TheGreyMonochromeMarksThePageAndUndoUnmarksIt) {
    click(MenuId::N2561);
    click(MenuId::Z1);
    EXPECT_EQ(m.pages()[0].record[PageField::InUse], "1");
    EXPECT_EQ(m.pages()[0].picture.bitmap()->format(), PixelFormat::Bgr24);

    click(MenuId::N2561);
    EXPECT_EQ(m.pages()[0].picture.bitmap()->format(), PixelFormat::Indexed8);
    EXPECT_EQ(m.pages()[0].record[PageField::InUse], "2");
    // InUse does not follow the pixel format. Inverting turns the bitmap back to Bgr24 while the
    // mark stays "2", undo brings back a snapshot marked "2", and the 24-bit monochrome then sets
    // "1".
    click(MenuId::Color1);
    EXPECT_EQ(m.pages()[0].record[PageField::InUse], "2");
    EXPECT_EQ(m.pages()[0].picture.bitmap()->format(), PixelFormat::Bgr24);
    click(MenuId::Z1);
    EXPECT_EQ(m.pages()[0].record[PageField::InUse], "2");
    click(MenuId::N24bit1);
    EXPECT_EQ(m.pages()[0].record[PageField::InUse], "1");
}

TEST_F(EffectPage, EffectsOnAVectorPictureFailWithTheMessageAndChangeNothing) {
    const Picture vector(VectorImage{4, 4, "<svg/>"});
    editPage(m, 0, [&](Page& page) { page.picture = vector; });
    setUpControls(
        m, [&](WindowControls& controls) { controls.Image1.picture = m.pages()[0].picture; });
    // The mosaic and the frame ask before they fail, so their answers are used up; the rotation
    // asks nothing. Three failures give three messages, and the frame has a text of its own.
    answer("3");
    click(MenuId::Mozaiku1);
    click(MenuId::Kaiten90);
    answer("2");
    answer("10");
    click(MenuId::Flame1);
    const ScriptedHost::Message effect{kEffectError, "Pixmoiraエラー", MessageIcon::Error,
                                       MessageButtons::Ok};
    const ScriptedHost::Message frame{kFrameError, "Pixmoiraエラー", MessageIcon::Error,
                                      MessageButtons::Ok};
    EXPECT_THAT(f.host.messages, ElementsAre(effect, effect, frame));
    EXPECT_EQ(m.pages()[0].picture.kind(), Picture::Kind::Vector);
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "0");
    EXPECT_EQ(m.pages()[0].record[PageField::ShownWidth], "3");
    // The frame becomes the last effect although it failed, so F7 asks for its amounts again; the
    // cancelled prompt ends the command before a fourth message.
    EXPECT_EQ(m.LastEffectCode, 30);
    m.dispatch(event::ShortcutKey{"F7", false});
    EXPECT_EQ(f.host.messages.size(), 3u); // asked again, cancelled
}

TEST_F(EffectPage, OnePixelHighPicturesEndTheStrongBlurWithTheMessage) {
    editPage(m, 0, [&](Page& page) { page.picture = Picture(Bitmap(4, 1, PixelFormat::Bgr24)); });
    setUpControls(
        m, [&](WindowControls& controls) { controls.Image1.picture = m.pages()[0].picture; });
    click(MenuId::BokashiS1);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text, kEffectError);
    EXPECT_EQ(m.controls().Label2.text, "LastEffect --- ぼかす(強)");
}

TEST_F(EffectPage, TheLabelRepeatsOnlyWithAPageAndShowsItsPressedLook) {
    m.dispatch(event::Label2MouseDown{});
    EXPECT_TRUE(m.controls().Label2.pressed);
    m.dispatch(event::Label2MouseUp{});
    EXPECT_FALSE(m.controls().Label2.pressed);
    EXPECT_TRUE(m.controls().Label2.smallFont);

    // No effect yet: the click only takes a snapshot and offers undo.
    m.dispatch(event::TabChange{0});
    editPage(m, 0, [&](Page& page) { page.picture = Picture(Bitmap(7, 7, PixelFormat::Bgr24)); });
    m.dispatch(event::Label2Click{});
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled &&
                m.controls().menuItem(MenuId::Z2).enabled);
    EXPECT_EQ(m.undoPicture.width(), 7);
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "0");
}

TEST(EffectRepeat, TheLabelDoesNothingWithoutAPage) {
    ModelFixture f;
    f.open({f.writeBmp("page.bmp", 2, 2)});
    f.model->dispatch(event::MenuClick{MenuId::Color1});
    // The answer No lets the modified page close. The last effect outlives the page, so the click
    // below is stopped by the lack of a page, not of an effect.
    f.host.messageAnswers.push_back(MessageAnswer::No);
    f.model->dispatch(event::MenuClick{MenuId::Close1});
    ASSERT_EQ(f.model->openPageCount(), 0);
    ASSERT_EQ(f.model->LastEffectCode, 9);
    // Drops what closing reported, so that a message found below can come only from the label
    // click.
    f.host.messages.clear();
    f.model->dispatch(event::Label2Click{});
    EXPECT_FALSE(f.model->controls().menuItem(MenuId::Z1).enabled);
    EXPECT_TRUE(f.host.messages.empty());
}

} // namespace
} // namespace pix

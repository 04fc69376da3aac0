#include "image/jpeg_codec.h"
#include "io/file_io.h"
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace pix {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

// A red photograph with some texture, so its coded data outweighs its tables, cut short at
// two thirds of its bytes: its bottom rows are missing.
std::string writeCutPhoto(ModelFixture& f, const std::string& name) {
    Bitmap photo(64, 256, PixelFormat::Bgr24);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            std::uint8_t* pixel = photo.row(y) + 3 * x;
            pixel[0] = 0;
            pixel[1] = std::uint8_t((x * 37 + y * 11) % 64);
            pixel[2] = 220;
        }
    Bytes bytes = encodeJpeg(photo, 90);
    bytes.resize(bytes.size() * 2 / 3);
    writeFileAtomically(f.path(name), bytes);
    return f.path(name);
}

ScriptedHost::Message damagedWarning(const std::string& path) {
    return {path + "は壊れているため、読めた部分だけを表示しています。\n"
                   "JPEG のデータが途中で切れています。",
            "Pixmoira", MessageIcon::Warning, MessageButtons::Ok};
}

ScriptedHost::Message replaceQuestion(const std::string& path) {
    return {path + "は壊れているため、読めた部分だけを開いています。\n"
                   "上書きすると、読めなかった残りの部分は失われます。\n"
                   "壊れた元のファイルを置き換えますか？",
            "確認", MessageIcon::Question, MessageButtons::YesNo};
}

TEST(DamagedPhoto, OpensWithTheGreyRestAndOneWarningPerFileOnceItsPageIsShown) {
    ModelFixture f;
    const std::string first = writeCutPhoto(f, "first.jpg");
    const std::string second = writeCutPhoto(f, "second.jpg");
    std::vector<std::size_t> tabsAtMessage;
    f.host.onMessage = [&] { tabsAtMessage.push_back(f.model->pages().tabTexts().size()); };
    f.open({first, second});

    EXPECT_THAT(f.host.messages, ElementsAre(damagedWarning(first), damagedWarning(second)));
    EXPECT_THAT(tabsAtMessage, ElementsAre(1u, 2u));
    const WindowModel& m = *f.model;
    EXPECT_THAT(m.pages().tabTexts(), ElementsAre("first.jpg", "second.jpg"));
    const Bitmap& page = *m.pages()[0].picture.bitmap();
    ASSERT_EQ(page.height(), 256);
    EXPECT_GT(page.row(0)[2], 190); // red, the texture shifts it a little
    const std::uint8_t* last = page.row(255);
    EXPECT_NEAR(last[0], 128, 2);
    EXPECT_NEAR(last[1], 128, 2);
    EXPECT_NEAR(last[2], 128, 2);

    // Damage in the header, or a kind libjpeg cannot decode, leaves no picture to show: refused
    // with the reason, and no page.
    Bytes header = readWholeFile(first);
    header.resize(40);
    writeFileAtomically(f.path("header.jpg"), header);
    writeFileAtomically(f.path("deep.jpg"),
                        Bytes{0xFF, 0xD8, 0xFF, 0xC1, 0, 11, 12, 0, 8, 0,  8, 1,    1,   0x11,
                              0,    0xFF, 0xDA, 0,    8, 1,  1,  0, 0, 63, 0, 0xFF, 0xD9});
    const std::pair<const char*, const char*> refused[] = {
        {"header.jpg", " を読み込めません: JPEG のデータが"},
        {"deep.jpg", " を読み込めません: 12 ビット精度の JPEG には対応していません。"}};
    for (const auto& [name, reason] : refused) {
        f.host.messages.clear();
        f.open({f.path(name)});
        ASSERT_EQ(f.host.messages.size(), 1u) << name;
        EXPECT_EQ(f.host.messages[0].title, "エラー");
        EXPECT_THAT(
            f.host.messages[0].text,
            ::testing::StartsWith("画像を開くことができませんでした。\n" + f.path(name) + reason));
        EXPECT_EQ(f.model->openPageCount(), 2);
    }

    // Reading the file again finds the damage again.
    f.host.messages.clear();
    f.model->dispatch(event::MenuClick{MenuId::F5});
    EXPECT_THAT(f.host.messages, ElementsAre(damagedWarning(second)));
}

// An overwrite would lose the part that could not be decoded: asked first, No keeps the file.
TEST(DamagedPhoto, AnOverwriteAsksBeforeReplacingTheDamagedOriginal) {
    ModelFixture f;
    const std::string photo = writeCutPhoto(f, "photo.jpg");
    const Bytes original = readWholeFile(photo);
    f.open({photo});
    WindowModel& m = *f.model;
    editPage(m, 0, [&](Page& page) { page.record.setModified(true); });

    for (MenuId command : {MenuId::Save1, MenuId::AllSave1}) {
        f.host.messages.clear();
        f.host.messageAnswers = {MessageAnswer::No};
        m.dispatch(event::MenuClick{command});
        EXPECT_THAT(f.host.messages, ElementsAre(replaceQuestion(photo))) << menuName(command);
        EXPECT_EQ(readWholeFile(photo), original) << menuName(command);
        EXPECT_EQ(m.pages()[0].record[PageField::Modified], "1");
    }

    f.host.messages.clear();
    f.host.messageAnswers = {MessageAnswer::Yes};
    m.dispatch(event::MenuClick{MenuId::Save1});
    EXPECT_THAT(f.host.messages, ElementsAre(replaceQuestion(photo)));
    EXPECT_NE(readWholeFile(photo), original);
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "0");
    // The file is whole now: the next overwrite asks nothing.
    f.host.messages.clear();
    m.dispatch(event::MenuClick{MenuId::AllSave1});
    EXPECT_TRUE(f.host.messages.empty());
}

// The warning and the question name a file from an old Japanese archive (写真 in Shift-JIS) as
// the tab and the caption do.
TEST(DamagedPhoto, AShiftJisNameReadsDecodedInTheWarningAndTheQuestion) {
    ModelFixture f;
    const std::string photo = writeCutPhoto(f, "\x8e\xca\x90\x5e.jpg");
    const std::string shown = f.path("写真.jpg");
    f.open({photo});
    EXPECT_THAT(f.host.messages, ElementsAre(damagedWarning(shown)));

    editPage(*f.model, 0, [&](Page& page) { page.record.setModified(true); });
    f.host.messages.clear();
    f.host.messageAnswers = {MessageAnswer::No};
    f.model->dispatch(event::MenuClick{MenuId::Save1});
    EXPECT_THAT(f.host.messages, ElementsAre(replaceQuestion(shown)));
}

TEST(DamagedPhoto, SaveAsAsksNothingAndLeavesTheOriginal) {
    ModelFixture f;
    const std::string photo = writeCutPhoto(f, "photo.jpg");
    const Bytes original = readWholeFile(photo);
    f.open({photo});
    f.host.messages.clear();
    f.host.saveAnswers.push_back(f.path("copy.bmp"));
    f.model->dispatch(event::MenuClick{MenuId::SaveAs1});
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(readWholeFile(photo), original);
    // The page now stands for the whole copy.
    f.model->dispatch(event::MenuClick{MenuId::Save1});
    EXPECT_TRUE(f.host.messages.empty());
}

} // namespace
} // namespace pix

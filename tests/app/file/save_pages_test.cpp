/*
 * Tests the three save commands against real files: Save as, overwrite and Save all. A test puts
 * the page into some shown size, colour use or changed state, queues answers for the dialogs,
 * dispatches a menu click and compares the bytes on disk with what the encoders give for the
 * expected picture. The commands differ in JPEG quality, in whether the page takes over the
 * written picture and in how they report errors. Answers must be queued before the click, since
 * the dialogs are answered while it is dispatched.
 */
#include "app/file/picture_filters.h"
#include "app/file/save_test_support.h"
#include "image/bmp_codec.h"
#include "image/grey.h"
#include "image/jpeg_codec.h"
#include "image/stretch.h"
#include "support/bmp_file.h"
#include "support/child_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace pix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The complete quality box as the host records it: caption, prompt and the 80 it starts with.
const ScriptedHost::Input kQualityBox{"画質の設定(1～100)",
                                      "画質を良くするとファイルサイズは大きくなります", "80"};

// Gives an empty bitmap for a picture that has none, so comparisons need no null check.
Bitmap bitmapOf(const Picture& picture) {
    return picture.bitmap() ? *picture.bitmap() : Bitmap();
}

// Starts with p.bmp, 4 by 2 pixels, open in slot 0. The path and a copy of its pixels are kept for
// comparison after the page or the file has changed.
class SavePage : public ::testing::Test {
  protected:
    SavePage() {
        source = f.writeBmp("p.bmp", 4, 2, 7);
        f.open({source});
        original = bitmapOf(m.pages()[0].picture);
    }
    // Queues one answer for the save dialog and then runs Save as. An empty optional stands for a
    // cancelled dialog.
    void saveAs(std::optional<std::string> answer) {
        f.host.saveAnswers.push_back(std::move(answer));
        m.dispatch(event::MenuClick{MenuId::SaveAs1});
    }

    ModelFixture f;
    // Bound once, when the fixture is built, so f has to be declared before it.
    WindowModel& m = *f.model;
    std::string source;
    Bitmap original;
};

TEST_F(SavePage, SaveAsAtHalfSizeWritesTheShownSizeAndStartsAgainAt100) {
    // Half of 4 by 2 is 2 by 1; the page still holds all 4 by 2 pixels until it is saved.
    showCurrentPageAt(m, 2, 1, "50");
    const std::string target = f.path("half.bmp");
    saveAs(target);

    ASSERT_EQ(f.host.saveRequests.size(), 1u);
    const SaveFileRequest& request = f.host.saveRequests[0];
    EXPECT_EQ(request.title, "名前を付けて保存 (p.bmp)");
    EXPECT_EQ(request.filters, pictureFileFilters());
    EXPECT_EQ(request.initialFolder, f.home);
    EXPECT_EQ(request.fileName, "p.bmp");
    EXPECT_EQ(request.defaultExtension, "jpeg");
    // A BMP has no quality to ask for.
    EXPECT_TRUE(f.host.inputs.empty());
    EXPECT_TRUE(f.host.messages.empty());

    const Bitmap half = stretchNearest(original, 2, 1);
    EXPECT_EQ(decodeBmp(readWholeFile(target)), half);
    EXPECT_EQ(bitmapOf(m.pages()[0].picture), half);
    // The page now holds the 2 by 1 picture, so that size is its new 100 percent. The last two
    // fields keep the 4 by 2 of the file that was opened.
    EXPECT_EQ(m.pages()[0].record.fields, (std::array<std::string, 10>{"100", "0", target, "1", "2",
                                                                       "1", "0", "100", "4", "2"}));
    EXPECT_EQ(m.controls().caption, target + " (2*1)");
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.controls().ComboBox3.text, "100");
    EXPECT_EQ(m.controls().ComboBox2.text, "Default");
    EXPECT_EQ(m.CurrentShownWidth, 2);
    // The tab keeps its old text, while the path and the caption move to the new file.
    EXPECT_EQ(m.pages()[0].tabText, "p.bmp");
    // The old file stays, and both the dialog and the settings remember the new folder.
    EXPECT_EQ(decodeBmp(readWholeFile(source)), original);
    EXPECT_EQ(m.saveDialogFolder, f.folder.string() + "/");
    f.restart();
    // Read through f.model, as m was bound before the restart.
    EXPECT_EQ(f.model->saveDialogFolder, f.folder.string() + "/");
}

// Upper or lower case makes no difference to the extension. Names that end in neither .jpg nor
// .jpeg are written as BMP data, even \"other.png\" and a name with no extension, and the name is
// kept as typed.
TEST_F(SavePage, TheFinalExtensionAloneChoosesTheKind) {
    struct Case {
        const char* name;
        bool jpeg;
    };
    for (const Case& c : {Case{"upper.JPG", true}, Case{"typed.jpeg", true},
                          Case{"other.png", false}, Case{"none", false}, Case{"x.Bmp", false}}) {
        SCOPED_TRACE(c.name);
        f.host.inputs.clear();
        f.host.inputAnswers.push_back("100");
        // Set again in each round, so the \"0\" expected below must come from this round's save.
        editPage(m, 0, [&](Page& page) { page.record.setModified(true); });
        saveAs(f.path(c.name));
        const Bytes bytes = readWholeFile(f.path(c.name));
        // The same original serves all rounds: after a JPEG save the page is expected to hold the
        // pixels that were encoded, not the decoded JPEG.
        EXPECT_EQ(bytes, c.jpeg ? encodeJpeg(original, 100) : test::bmpFile(original));
        EXPECT_EQ(f.host.inputs.size(), c.jpeg ? 1u : 0u);
        EXPECT_EQ(m.pages()[0].record[PageField::FilePath], f.path(c.name));
        EXPECT_EQ(m.pages()[0].record[PageField::Modified], "0");
        // A BMP round leaves its answer unused; it must not reach a later JPEG round.
        f.host.inputAnswers.clear();
    }
}

TEST_F(SavePage, TheQualityBoxAsksUntilOkAndHoldsTheValueTo1To100) {
    struct Case {
        std::vector<std::optional<std::string>> answers;
        int quality;
    };
    // Text that is no number gives the default 80. Numbers are held to the range, so -1 becomes 1
    // and 300 becomes 100. Cancelling does not end the save: after two cancels the box comes a
    // third time and takes 55.
    const Case cases[] = {
        {{"abc"}, 80},  {{"0"}, 1},     {{"-1"}, 1},
        {{"150"}, 100}, {{"300"}, 100}, {{std::nullopt, std::nullopt, "55"}, 55},
    };
    for (const Case& c : cases) {
        f.host.inputs.clear();
        f.host.inputAnswers.assign(c.answers.begin(), c.answers.end());
        saveAs(f.path("q.jpg"));
        // One box per answer, and each repeat starts from 80 again.
        EXPECT_EQ(f.host.inputs, std::vector<ScriptedHost::Input>(c.answers.size(), kQualityBox));
        EXPECT_EQ(readWholeFile(f.path("q.jpg")), encodeJpeg(original, c.quality)) << c.quality;
    }
}

// A host that looks at the target whenever a number is asked for.
class WatchingHost : public ScriptedHost {
  public:
    std::function<void()> onInput;
    std::optional<std::string> inputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& text) override {
        // Runs before the answer is given, so the hook sees the disk while the question is still
        // open. It must be set before a box can appear, as calling an empty function throws.
        onInput();
        return ScriptedHost::inputQuery(caption, prompt, text);
    }
};

TEST(SaveQuality, IsAskedBeforeAnythingIsWritten) {
    ModelFixture f;
    WatchingHost host;
    // A model of its own on the watching host; f lends only its folder and its file helpers.
    WindowModel m(host, f.path("Pixmoira.ini"), f.home);
    const std::string old = f.writeJpeg("old.jpg", 4, 4);
    const Bytes oldBytes = readWholeFile(old);
    host.openAnswers.push_back(std::vector<std::string>{old});
    m.dispatch(event::MenuClick{MenuId::Load1});
    // Listed after loading, so a temporary file made by the save would stand out.
    const std::set<std::string> before = namesIn(f.folder);
    int asked = 0;
    host.onInput = [&] {
        ++asked;
        EXPECT_EQ(readWholeFile(old), oldBytes);
        EXPECT_EQ(namesIn(f.folder), before);
    };
    host.saveAnswers.push_back(old);
    // Cancelled once and then answered with 50, so the checks in the hook run twice.
    host.inputAnswers = {std::nullopt, "50"};
    m.dispatch(event::MenuClick{MenuId::SaveAs1});
    // Proves that the hook was reached; its checks would otherwise pass by never running.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(readWholeFile(old), encodeJpeg(*m.controls().Image1.picture.bitmap(), 50));
}

TEST_F(SavePage, CancellingTheSaveDialogChangesNothing) {
    showCurrentPageAt(m, 2, 1, "50");
    const std::string caption = m.controls().caption;
    saveAs(std::nullopt);
    EXPECT_EQ(m.pages()[0].record[PageField::FilePath], source);
    // Set by showCurrentPageAt, and a cancelled save must not clear it.
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "1");
    EXPECT_EQ(m.controls().caption, caption);
    EXPECT_EQ(m.controls().ComboBox1.text, "50");
    EXPECT_EQ(bitmapOf(m.pages()[0].picture), original);
    // The folder is remembered only by a save that goes through, not by opening the dialog.
    EXPECT_EQ(f.settingsText().find("SavePath"), std::string::npos);
}

// Unlike Save as, overwriting leaves the page alone: the file shrinks to 3 by 2, while the page
// keeps its 6 by 4 pixels and its 50 percent. The quality is fixed at 90.
TEST_F(SavePage, OverwriteSaveWritesTheShownSizeAt90AndKeepsThePicture) {
    const std::string jpeg = f.writeJpeg("photo.jpg", 6, 4);
    f.open({jpeg});
    const Bitmap picture = bitmapOf(m.pages()[1].picture);
    showCurrentPageAt(m, 3, 2, "50");
    const std::string caption = m.controls().caption;
    m.dispatch(event::MenuClick{MenuId::Save1});

    EXPECT_EQ(readWholeFile(jpeg), encodeJpeg(stretchNearest(picture, 3, 2), 90));
    EXPECT_EQ(m.pages()[1].record[PageField::Modified], "0");
    EXPECT_EQ(m.pages()[1].record[PageField::WidthPercent], "50");
    EXPECT_EQ(bitmapOf(m.pages()[1].picture), picture);
    EXPECT_EQ(m.controls().caption, caption);
    EXPECT_TRUE(f.host.saveRequests.empty());
}

// The grey use changes what is written, not at once what the page holds. Overwriting the BMP and
// saving a JPEG leave the colour pixels in the page, and the JPEG is made from those. Only Save as
// to a BMP puts the grey picture into the page.
TEST_F(SavePage, AGreyPageIsAnEightBitGreyBmpOnlyUnderBmp) {
    editPage(m, 0, [&](Page& page) { page.record.setUse(PageUse::Grey); });
    showCurrentPageAt(m, 4, 2, "100");
    const Bitmap grey = greyImage(original);
    m.dispatch(event::MenuClick{MenuId::Save1});
    EXPECT_EQ(readWholeFile(source), test::bmpFile(grey));
    EXPECT_EQ(decodeBmp(readWholeFile(source)).palette(), greyPalette());

    f.host.inputAnswers.push_back("90");
    saveAs(f.path("grey.jpg"));
    EXPECT_EQ(readWholeFile(f.path("grey.jpg")), encodeJpeg(original, 90));

    saveAs(f.path("grey.BMP"));
    EXPECT_EQ(readWholeFile(f.path("grey.BMP")), test::bmpFile(grey));
    // Save as keeps the picture that was written.
    EXPECT_EQ(bitmapOf(m.pages()[0].picture), grey);
}

TEST_F(SavePage, NamesTheFileSystemAcceptsAndLinksThatStayLinks) {
    // 255 bytes is the longest name common Linux file systems take, so a temporary name made by
    // adding to it would be refused.
    const std::string longest(255, 'n');
    const std::string odd = "a \"quoted\" 'name'\nwith a newline.bmp";
    // Only 1 by 1, so the 4 by 2 picture found in it later must have come through the link.
    const std::string target = f.writeBmp("target.bmp", 1, 1);
    std::filesystem::create_symlink(target, f.path("link.bmp"));
    for (const std::string& name : {longest, odd, std::string("link.bmp")}) {
        SCOPED_TRACE(name);
        saveAs(f.path(name));
        EXPECT_THAT(f.host.messages, ElementsAre());
        EXPECT_EQ(readWholeFile(f.path(name)), test::bmpFile(original));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(f.path("link.bmp")));
    EXPECT_EQ(readWholeFile(target), test::bmpFile(original));
    // The settings file is expected here; a temporary file left over would make the sets differ.
    EXPECT_EQ(namesIn(f.folder), (std::set<std::string>{"p.bmp", longest, odd, "target.bmp",
                                                        "link.bmp", "Pixmoira.ini"}));
}

// A name from an old Japanese archive (写真 in Shift-JIS) reads right in the tab, the caption
// and the messages, and the page is still saved to the file's own bytes.
TEST_F(SavePage, AShiftJisNameIsShownDecodedAndSavedByItsBytes) {
    const std::string sjis = "\x8e\xca\x90\x5e";
    const std::string photo = f.writeBmp(sjis + ".bmp", 4, 2, 9);
    f.open({photo});
    EXPECT_EQ(m.pages()[1].tabText, "写真.bmp");
    EXPECT_EQ(m.controls().caption, f.folder.string() + "/写真.bmp (4*2)");

    const Bitmap picture = bitmapOf(m.pages()[1].picture);
    showCurrentPageAt(m, 2, 1, "50");
    m.dispatch(event::MenuClick{MenuId::Save1});
    EXPECT_EQ(readWholeFile(photo), test::bmpFile(stretchNearest(picture, 2, 1)));
    // No second file appears under the decoded name.
    EXPECT_EQ(namesIn(f.folder), (std::set<std::string>{"p.bmp", sjis + ".bmp", "Pixmoira.ini"}));

    // Three bytes that are no JPEG, so that opening fails and the message has to show the name.
    writeFileAtomically(f.path(sjis + ".jpg"), Bytes{1, 2, 3});
    f.open({f.path(sjis + ".jpg")});
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_THAT(f.host.messages[0].text,
                HasSubstr(f.folder.string() + "/写真.jpg を読み込めません"));
}

// Every way a save can fail leaves the old file as it was, no temporary file, the page changed.
TEST_F(SavePage, AFailedSaveLeavesTheOldFileByteIdentical) {
    const Bytes old = readWholeFile(source);
    const std::set<std::string> before = namesIn(f.folder);
    struct Case {
        const char* name;
        int width, height;
        MenuId command;
        const char* reason;
    };
    // The reason is empty for Save all, whose message gives none. A width of 70000 is too much
    // only for JPEG, whose sides end at 65500, so that case saves as p.jpg. 100000 by 100000 would
    // be ten thousand million pixels.
    const Case cases[] = {
        {"no width", 0, 2, MenuId::Save1, "幅か高さがありません"},
        {"negative height", 3, -2, MenuId::AllSave1, ""},
        {"beyond JPEG sides", 70000, 1, MenuId::SaveAs1, "65500"},
        {"beyond any bitmap", 100000, 100000, MenuId::Save1, "大きすぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.host.messages.clear();
        showCurrentPageAt(m, c.width, c.height, "100");
        // Only the Save as case uses this answer, so it is cleared at the end of each round.
        f.host.saveAnswers.push_back(f.path("p.jpg"));
        m.dispatch(event::MenuClick{c.command});
        ASSERT_EQ(f.host.messages.size(), 1u);
        if (c.command == MenuId::AllSave1) {
            // Save all says of every page it cannot draw or write that it was not overwritten.
            EXPECT_EQ(f.host.messages[0].text,
                      "エラーが発生しました。\np.bmp(" + source + ")\n上書き保存ができません。");
            EXPECT_EQ(f.host.messages[0].title, "エラー");
        } else {
            EXPECT_THAT(f.host.messages[0].text,
                        HasSubstr("p.bmp(" + source + ")\nは保存できません。"));
            EXPECT_THAT(f.host.messages[0].text, HasSubstr(c.reason));
        }
        // Even the JPEG case fails before the quality is asked for.
        EXPECT_TRUE(f.host.inputs.empty());
        EXPECT_EQ(m.pages()[0].record[PageField::Modified], "1");
        EXPECT_EQ(m.pages()[0].record[PageField::FilePath], source);
        EXPECT_EQ(readWholeFile(source), old);
        EXPECT_EQ(namesIn(f.folder), before);
        f.host.saveAnswers.clear();
    }
}

TEST_F(SavePage, AFolderInTheWayIsReportedByEachCommandInItsOwnWay) {
    // A folder where the file should be: no write can replace it.
    std::filesystem::remove(source);
    std::filesystem::create_directory(source);
    editPage(m, 0, [&](Page& page) { page.record.setModified(true); });
    m.dispatch(event::MenuClick{MenuId::Save1});
    m.dispatch(event::MenuClick{MenuId::AllSave1});
    saveAs(source);
    // Overwrite and Save as share this text in the general error box. Save all has its own text
    // and title, which is why the second message differs.
    const std::string general = source + " に書き込めません: フォルダです。";
    EXPECT_THAT(
        f.host.messages,
        ElementsAre(
            ScriptedHost::Message{general, "Pixmoira", MessageIcon::Error, MessageButtons::Ok},
            ScriptedHost::Message{"エラーが発生しました。\np.bmp(" + source +
                                      ")\n上書き保存ができません。",
                                  "エラー", MessageIcon::Error, MessageButtons::Ok},
            ScriptedHost::Message{general, "Pixmoira", MessageIcon::Error, MessageButtons::Ok}));
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "1");
    EXPECT_EQ(bitmapOf(m.pages()[0].picture), original);
    EXPECT_TRUE(std::filesystem::is_empty(source));
}

// A rename needs write permission only on the folder, so replacing a file that way would get past
// its own read-only mode. The first save meets a read-only file in an open folder, the second a
// new name in a locked folder.
TEST_F(SavePage, AReadOnlyFileOrFolderIsRefused) {
    std::filesystem::create_directory(f.path("open"));
    std::filesystem::create_directory(f.path("locked"));
    const std::string readOnly = f.writeBmp("open/read-only.bmp", 1, 1);
    const Bytes old = readWholeFile(readOnly);
    // The file alone forbids writing; its folder would let a rename replace it.
    ::chmod(readOnly.c_str(), 0444);
    ::chmod(f.path("open").c_str(), 0777);
    ::chmod(f.path("locked").c_str(), 0555);
    editPage(m, 0, [&](Page& page) {
        page.record[PageField::FilePath] = readOnly;
        page.record.setModified(true);
    });

    const std::string fresh = f.path("locked/new.bmp");
    // Permission bits do not hold back root, so the saves run as an ordinary user. The checks are
    // gathered into one bool, which is handed back and tested below.
    const bool refused = test::asAnOrdinaryUser([&] {
        m.dispatch(event::MenuClick{MenuId::Save1});
        saveAs(fresh);
        const std::string cannotWrite = " に書き込めません: ";
        return f.host.messages.size() == 2 &&
               f.host.messages[0].text ==
                   readOnly + cannotWrite + "このファイルに書き込む権限がありません。" &&
               f.host.messages[1].text.starts_with(fresh + cannotWrite + "フォルダ " +
                                                   f.path("locked") +
                                                   " に書き込む権限がありません") &&
               m.pages()[0].record.modified();
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(readWholeFile(readOnly), old);
    EXPECT_EQ(namesIn(f.path("open")), (std::set<std::string>{"read-only.bmp"}));
    EXPECT_TRUE(std::filesystem::is_empty(f.path("locked")));
}

TEST_F(SavePage, SaveAllWritesEveryPageAt100AndAsksForAPastedOne) {
    const std::string jpeg = f.writeJpeg("photo.jpg", 6, 4);
    const std::string third = f.writeBmp("third.bmp", 3, 3, 9);
    f.open({jpeg, third});
    // Slot 1 acts as a page pasted from the clipboard; slot 0 stays unchanged.
    editPage(m, 1, [&](Page& page) {
        page.record[PageField::FilePath] = kClipboardFilePath;
        page.record.setModified(true);
    });
    editPage(m, 2, [&](Page& page) { page.record.setModified(true); });
    // Slot 0 is unchanged and its file is gone; finding the file again shows that Save all writes
    // unchanged pages too.
    std::filesystem::remove(source);
    // Starts on tab 0, so tab 1 at the end is the work of the command.
    m.dispatch(event::TabChange{0});

    m.dispatch(event::MenuClick{MenuId::AllSave1});
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(readWholeFile(source), test::bmpFile(original));
    EXPECT_EQ(readWholeFile(third), test::bmpFile(bitmapOf(m.pages()[2].picture)));
    // No answer is queued, so the dialog for the clipboard page is cancelled.
    ASSERT_EQ(f.host.saveRequests.size(), 1u);
    EXPECT_EQ(f.host.saveRequests[0].fileName, "Image");
    EXPECT_EQ(f.host.saveRequests[0].title, "名前を付けて保存 (photo.jpg)");
    // The cancelled page stays unsaved; the window shows it.
    EXPECT_EQ(m.controls().TabControl1.tabIndex, 1);
    EXPECT_EQ(m.controls().caption, "from Clipboard (6*4)");
    EXPECT_EQ(m.pages()[1].record[PageField::Modified], "1");
    // Cancelling one page does not keep the others from being saved.
    EXPECT_EQ(m.pages()[2].record[PageField::Modified], "0");

    // A JPEG page is encoded again at quality 100.
    editPage(m, 1, [&](Page& page) { page.record[PageField::FilePath] = jpeg; });
    const Bitmap photo = bitmapOf(m.pages()[1].picture);
    m.dispatch(event::MenuClick{MenuId::AllSave1});
    EXPECT_EQ(readWholeFile(jpeg), encodeJpeg(photo, 100));
}

} // namespace
} // namespace pix

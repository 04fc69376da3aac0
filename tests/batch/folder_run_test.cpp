/*
 * Runs the batch program on small pictures in the fixture's folder and checks its exit status, its
 * messages and the files below the output folder. A test lays out its inputs first, then calls run
 * for a plain command, or start and finish where the command needs a wrapper such as a terminal, a
 * memory limit or another user. Where several runs are compared over one output folder, the folder
 * is removed in between, so that a file left by one run cannot pass for the result of the next.
 */
#include "batch/batch_folders.h"
#include "effects/effect_pictures.h"
#include "image/bmp_codec.h"
#include "io/file_io.h"
#include "support/memory_fixtures.h"

#include <chrono>

namespace pix {
namespace {

namespace fs = std::filesystem;
using test::BatchFolders;
using test::Finished;
using test::Rgb;

const Rgb a{10, 20, 30}, b{40, 50, 60};

TEST_F(BatchFolders, WritesEachResultUnderItsRelativeNameReadingFoldersRecursively) {
    writeInput("photos/a.jpg", test::uniform(8, 8, a));
    writeInput("photos/trip/b.bmp", test::picture(2, 1, {a, b}));
    writeInput("photos/trip/deeper/c.JPEG", test::uniform(8, 8, b));
    writeTextFile(path("photos/trip/notes.txt"), "not a picture, not an input");
    writeInput("top.bmp", test::picture(1, 1, {b}));

    const Finished first =
        run({"--recursive", "--effect", "invert", "--out-dir", "out", "photos", "top.bmp"});
    ASSERT_EQ(first.status, 0) << first.errors;
    // The folder argument's own name stays in the output path, while the file argument top.bmp
    // keeps just its name. The capital suffix of c.JPEG is accepted and kept as it is.
    EXPECT_EQ(filesBelow("out"), (std::set<std::string>{"photos/a.jpg", "photos/trip/b.bmp",
                                                        "photos/trip/deeper/c.JPEG", "top.bmp"}));
    // Inversion takes each channel from 255, so 10, 20, 30 becomes 245, 235, 225. The exact
    // comparison works because the BMP keeps pixels without loss; a JPEG would only come near.
    EXPECT_EQ(test::pixelsOf(decodeBmp(readWholeFile(path("out/photos/trip/b.bmp")))),
              (std::vector<Rgb>{{245, 235, 225}, {215, 205, 195}}));
    // Done 4, skipped 0, failed 0: notes.txt is in none of the counts.
    EXPECT_NE(first.errors.find("完了 4、スキップ 0、失敗 0"), std::string::npos) << first.errors;

    // An output folder inside the input folder is not read as input on the next run.
    const Finished inside = run({"--recursive", "--out-dir", "photos/out", "photos"});
    ASSERT_EQ(inside.status, 0) << inside.errors;
    // By now photos/out holds three pictures of its own. Read as input, they would raise the count
    // from 3 to 6 and nest a second tree inside the first.
    const Finished again = run({"--recursive", "--out-dir", "photos/out", "photos"});
    EXPECT_NE(again.errors.find("完了 3、"), std::string::npos) << again.errors;
    EXPECT_EQ(filesBelow("photos/out").size(), 3u);

    // Without --recursive a folder argument is a usage error, status 2, and the message names the
    // option to add.
    const Finished flat = run({"--out-dir", "out", "photos"});
    EXPECT_EQ(flat.status, 2);
    EXPECT_NE(flat.errors.find("--recursive を指定してください"), std::string::npos);
}

TEST_F(BatchFolders, AnOutputFolderThroughALinkPlantedInASharedFolderIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a link owned by another user needs root";
    writeInput("in/a.bmp", test::picture(1, 1, {a}));
    // The relative name in/a.bmp is laid out below the link's target too, so a run that followed
    // the link would replace "old" in exactly this file.
    fs::create_directories(path("victim/in"));
    writeTextFile(path("victim/in/a.bmp"), "old");
    fs::create_directory(path("shared"));
    // Mode 01777 lets every user create entries here, as in a system's temporary folder; the
    // sticky bit keeps users from removing each other's.
    ASSERT_EQ(::chmod(path("shared").c_str(), 01777), 0);
    fs::create_directory_symlink(path("victim"), path("shared/dirlink"));
    // lchown changes the link itself, where chown would follow it and change the victim folder.
    // The link then belongs to user 65534, not to the root user running the tool.
    ASSERT_EQ(::lchown(path("shared/dirlink").c_str(), 65534, 65534), 0);

    const Finished planted = run({"--out-dir", "shared/dirlink", "in/a.bmp"});
    EXPECT_EQ(planted.status, 1);
    EXPECT_NE(planted.errors.find("shared/dirlink は共有フォルダ"), std::string::npos)
        << planted.errors;
    EXPECT_EQ(readTextFile(path("victim/in/a.bmp")), "old");
}

// Workers run each file's strips on one thread; the one-file form overlaps two. The bytes
// must not tell them apart.
TEST_F(BatchFolders, OneThreadPerFileGivesTheOneFileFormsBytes) {
    // The bytes vary along a row and from row to row (37 pixels of 3 bytes make 111), so strips
    // that were swapped, repeated or lost would show in the encoded file.
    Bitmap detail(37, 150, PixelFormat::Bgr24);
    for (std::size_t i = 0; i < detail.byteSize(); ++i)
        detail.data()[i] = std::uint8_t(i * 7 + i / 111);
    writeInput("in/one.jpg", detail);
    writeInput("in/two.jpg", detail);
    const std::vector<std::string> chain = {"--effect", "invert", "--effect", "mirror-lr"};
    std::vector<std::string> single = chain;
    single.insert(single.end(), {"in/one.jpg", "single.jpg"});
    // The one-file form, input then output, gives the reference bytes that the folder runs are
    // compared with.
    ASSERT_EQ(run(single).status, 0);
    for (const char* jobs : {"1", "2"}) {
        std::vector<std::string> folder = chain;
        folder.insert(folder.end(), {"--jobs", jobs, "--out-dir", "out", "in"});
        folder.insert(folder.begin(), "--recursive");
        // Without this the run with two jobs could pass on the files the run with one job left
        // behind.
        fs::remove_all(path("out"));
        const Finished finished = run(folder);
        ASSERT_EQ(finished.status, 0) << finished.errors;
        for (const char* name : {"out/in/one.jpg", "out/in/two.jpg"})
            EXPECT_EQ(readWholeFile(path(name)), readWholeFile(path("single.jpg")))
                << name << " at --jobs " << jobs;
    }
}

TEST_F(BatchFolders, KindChosenByTheOptionOrElseByEachInput) {
    writeInput("a.jpg", test::uniform(8, 8, a));
    writeInput("b.bmp", test::uniform(8, 8, b));
    const struct {
        std::vector<std::string> kind;
        std::string jpegOutput, bmpOutput;
        bool jpegBytes; // what both outputs hold when a kind is given
    } cases[] = {
        {{}, "a.jpg", "b.bmp", false},
        {{"--kind", "bmp"}, "a.bmp", "b.bmp", false},
        {{"--kind", "jpeg"}, "a.jpg", "b.jpg", true},
    };
    for (const auto& c : cases) {
        fs::remove_all(path("out"));
        std::vector<std::string> arguments = c.kind;
        arguments.insert(arguments.end(), {"--out-dir", "out", "a.jpg", "b.bmp"});
        const Finished finished = run(arguments);
        ASSERT_EQ(finished.status, 0) << finished.errors;
        EXPECT_EQ(filesBelow("out"), (std::set<std::string>{c.jpegOutput, c.bmpOutput}));
        const std::vector<std::uint8_t> jpeg = readWholeFile(path("out/" + c.jpegOutput));
        const std::vector<std::uint8_t> bmp = readWholeFile(path("out/" + c.bmpOutput));
        // The first byte tells the kind: a JPEG starts with FF, a BMP with the letter B. Without
        // --kind each output keeps its input's kind, so a.jpg gives FF and b.bmp gives B; with
        // --kind bmp both give B, with --kind jpeg both give FF. The suffix is checked apart from
        // this, through the names above.
        EXPECT_EQ(jpeg[0], c.kind.empty() || c.jpegBytes ? 0xFF : 'B') << c.jpegOutput;
        EXPECT_EQ(bmp[0], c.jpegBytes ? 0xFF : 'B') << c.bmpOutput;
    }
    EXPECT_EQ(run({"--kind", "png", "--out-dir", "out", "a.jpg"}).status, 1);
}

TEST_F(BatchFolders, ABadFileIsReportedAndTheOthersGoOn) {
    writeInput("good1.bmp", test::uniform(2, 2, a));
    writeTextFile(path("bad.jpg"), "not a picture");
    writeInput("good2.jpg", test::uniform(8, 8, b));
    writeInput("row.bmp", test::uniform(3, 1, a)); // too small for the strong blur
    // One worker must go on after a failure just as two do. The bad inputs stand between good
    // ones, so good2.jpg is reached only if the run survives all three of them.
    for (const std::string jobs : {"1", "2"}) {
        fs::remove_all(path("out"));
        const Finished finished =
            run({"--jobs", jobs, "--effect", "blur-strong", "--out-dir", "out", "good1.bmp",
                 "bad.jpg", "missing.jpg", "row.bmp", "good2.jpg"});
        // Two files are done, yet any failed input makes the status of the whole run 1.
        EXPECT_EQ(finished.status, 1) << jobs;
        for (const std::string message :
             {"pixmoira-batch: bad.jpg を読み込めません", "pixmoira-batch: missing.jpg",
              "pixmoira-batch: row.bmp: 効果 blur-strong に失敗しました",
              "完了 2、スキップ 0、失敗 3"})
            EXPECT_NE(finished.errors.find(message), std::string::npos) << message << "\n"
                                                                        << finished.errors;
        // The failed inputs leave nothing in the output folder, not even an empty or partial file.
        EXPECT_EQ(filesBelow("out"), (std::set<std::string>{"good1.bmp", "good2.jpg"})) << jobs;
    }
    // A name from an old Japanese archive (写真 in Shift-JIS) is named once, as it is shown.
    writeTextFile(path("\x8e\xca\x90\x5e.jpg"), "not a picture");
    // These bytes are not valid UTF-8, yet the message has to show the name as readable UTF-8
    // text.
    const Finished shiftJis = run({"--out-dir", "out", "\x8e\xca\x90\x5e.jpg"});
    EXPECT_NE(shiftJis.errors.find("pixmoira-batch: 写真.jpg を読み込めません"), std::string::npos)
        << shiftJis.errors;
    // The output may not replace its own input.
    const Finished onto = run({"--out-dir", ".", "good1.bmp"});
    // With "." as the output folder the relative name good1.bmp leads straight back to the input.
    EXPECT_EQ(onto.status, 1);
    EXPECT_NE(onto.errors.find("入力と同じファイルです"), std::string::npos) << onto.errors;
}

TEST_F(BatchFolders, UsageErrorsOfTheManyInputForm) {
    // No in.bmp is written here, so the errors come from the arguments alone. In the first two
    // cases the two names are read as the one-file form, where --jobs and --skip-existing have no
    // place. A job count out of range gives status 1, the other cases 2.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"--jobs", "2", "in.bmp", "out.bmp"}, 2, "--out-dir と一緒に"},
        {{"--skip-existing", "in.bmp", "out.bmp"}, 2, "--out-dir と一緒に"},
        {{"--out-dir", "out"}, 2, "入力のファイルかフォルダ"},
        {{"--out-dir", "", "in.bmp"}, 2, "--out-dir に出力先"},
        {{"--jobs", "0", "--out-dir", "out", "in.bmp"}, 1, "--jobs は 1～1024"},
    };
    for (const auto& c : cases) {
        const Finished finished = run(c.arguments);
        EXPECT_EQ(finished.status, c.status) << c.message;
        EXPECT_NE(finished.errors.find(c.message), std::string::npos) << finished.errors;
    }
}

TEST_F(BatchFolders, ProgressOnlyWhenStandardErrorIsATerminal) {
    for (const std::string name : {"in/100.jpg", "in/101.jpg", "in/102.jpg"})
        writeInput(name, test::uniform(64, 48, a));
    const std::string command = std::string(PIXMOIRA_BATCH_PATH) +
                                " --jobs 2 --out-dir out in/100.jpg in/101.jpg in/102.jpg";
    // script gives the command a terminal and copies what it shows to its standard output.
    const Finished terminal = finish(start({"/usr/bin/script", "-qec", command, "/dev/null"}));
    ASSERT_EQ(terminal.status, 0) << terminal.out << terminal.errors;
    EXPECT_NE(terminal.out.find("3/3 ファイル"), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find(" MP/秒  残り 0:00"), std::string::npos) << terminal.out;

    // The outputs of the first run are still there; without --skip-existing they are made again,
    // hence done 3 and skipped 0.
    const Finished file =
        run({"--jobs", "2", "--out-dir", "out", "in/100.jpg", "in/101.jpg", "in/102.jpg"});
    ASSERT_EQ(file.status, 0) << file.errors;
    // Compared whole rather than searched, so a single progress character on a standard error that
    // is no terminal fails the test.
    EXPECT_EQ(file.errors, "pixmoira-batch: 完了 3、スキップ 0、失敗 0\n");
}

TEST_F(BatchFolders, ParallelFilesThatDoNotFitTogetherRunOneAfterTheOther) {
    if (test::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
    // 3000 x 3000 pixels of 3 bytes are 27 MB. Three of that size at once take 81 MB for one file
    // and 162 MB for two.
    writeInput("big1.bmp", test::uniform(3000, 3000, a));
    writeInput("big2.bmp", test::uniform(3000, 3000, b));
    // 240 MB of address space leaves room for one 27 MB picture turned (three of its size at
    // once) beside the tool and the reserve, not for two.
    const Finished finished =
        finish(start({"/bin/sh", "-c",
                      "ulimit -v 240000 && exec " + std::string(PIXMOIRA_BATCH_PATH) +
                          " --jobs 2 --effect rotate90 --out-dir out big1.bmp big2.bmp"}));
    // Both jobs are allowed to start together, so success here means that the second file waited
    // for memory instead of failing for lack of it.
    EXPECT_EQ(finished.status, 0) << finished.errors;
    EXPECT_EQ(filesBelow("out"), (std::set<std::string>{"big1.bmp", "big2.bmp"}));
}

} // namespace
} // namespace pix

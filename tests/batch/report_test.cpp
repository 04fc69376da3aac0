/*
 * Checks the journal that folder runs leave in their output folder, and the report read from it.
 * One test turns a record into a line and back; the others drive the program through the fixture.
 * The report test builds one history step by step, from a real run, a handwritten journal of a
 * lost machine and a repeat run, so its steps depend on their order.
 */
#include "batch/batch_folders.h"
#include "batch/folder_journal.h"
#include "batch/journal_record.h"
#include "effects/effect_pictures.h"
#include "io/file_io.h"

namespace pix {
namespace {

namespace fs = std::filesystem;
using test::BatchFolders;
using test::Finished;

const test::Rgb a{10, 20, 30};

TEST(JournalRecord, AnyPathSurvivesTheLine) {
    batch::JournalRecord record;
    record.time = batch::journalTime();
    record.event = batch::JournalEvent::Failed;
    // The path holds the characters the line uses for itself, the tab between fields, the newline
    // at the end and the percent sign of an escape, and also a byte, FF, that is never valid in
    // UTF-8.
    record.input = "/photos/tab\there/line\nend/100%/\x7f\xff.jpg";
    record.inputStamp = {123, -5};
    record.recipe = "effect mosaic:8; quality 90";
    record.reason = "a=b\r";
    const std::string line = batch::formatRecord(record);
    // find gives the first newline, so its being the last character proves that the one inside the
    // path was escaped. The parser takes the line without it.
    ASSERT_EQ(line.find('\n'), line.size() - 1);
    const std::optional<batch::JournalRecord> back =
        batch::parseRecord(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->time, record.time);
    EXPECT_EQ(back->event, record.event);
    EXPECT_EQ(back->input, record.input);
    EXPECT_EQ(back->inputStamp, record.inputStamp);
    EXPECT_EQ(back->recipe, record.recipe);
    EXPECT_EQ(back->reason, record.reason);
    EXPECT_FALSE(batch::parseRecord("time=1\tevent=finished"));
    // The value stops in the middle of an escape; the whole line is refused rather than read as a
    // shorter path.
    EXPECT_FALSE(batch::parseRecord("time=1\tevent=done\tinput=%4"));
}

TEST_F(BatchFolders, TheReportTellsTheLatestAttemptOfEachInput) {
    writeInput("good.bmp", test::uniform(2, 2, a));
    writeInput("late.bmp", test::uniform(2, 2, a));
    writeTextFile(path("bad.jpg"), "not a picture");
    EXPECT_EQ(run({"--out-dir", "out", "good.bmp", "bad.jpg"}).status, 1);
    const std::string good = batch::journalPath(path("good.bmp"));
    const std::string bad = batch::journalPath(path("bad.jpg"));
    const std::string late = batch::journalPath(path("late.bmp"));

    // A machine lost with late.bmp half made, leaving a journal no run ends.
    batch::JournalRecord lost;
    // One record is reused for all three lines, so the host and process number set for the first
    // carry over to the others.
    lost.time = batch::journalTime();
    lost.event = batch::JournalEvent::RunStarted;
    lost.host = "lost-machine";
    lost.pid = 4242;
    std::string journal = batch::formatRecord(lost);
    lost.event = batch::JournalEvent::Started;
    lost.input = late;
    journal += batch::formatRecord(lost);
    // This Done must not count. With its newline cut off, the last whole record for late.bmp is
    // Started, and so the report calls it interrupted.
    lost.event = batch::JournalEvent::Done;
    journal += batch::formatRecord(lost);
    journal.pop_back(); // killed before the line's end: not a record
    writeTextFile(path("out/.pixmoira-batch/lost-machine-4242-20270101T000000.journal"), journal);

    // Without names the report covers the inputs the journals know, here three. With names it
    // covers just those, and missing.bmp, which no journal mentions, counts as not processed.
    // Status 0 needs every covered input to be done. The last expected text spans two lines, which
    // shows that nothing stands between them.
    const struct {
        std::vector<std::string> inputs;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        {{},
         1,
         {"完了 " + good + "\n",
          "失敗 " + bad + ": bad.jpg を読み込めません: JPEG ファイルではありません",
          "中断 " + late + ": 処理中に lost-machine の実行 (PID 4242、",
          "開始) が途中で終わりました (マシンの停止か強制終了)\n",
          "合計 3: 完了 1、失敗 1、中断 1、未処理 0\n",
          "レシピ quality 90; kind input; metadata all; version "}},
        {{"good.bmp", "missing.bmp"},
         1,
         {"完了 " + good + "\n", "未処理 " + batch::journalPath(path("missing.bmp")) + "\n",
          "合計 2: 完了 1、失敗 0、中断 0、未処理 1\n"}},
        {{"good.bmp"}, 0, {"完了 " + good + "\n合計 1: 完了 1、失敗 0、中断 0、未処理 0\n"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--report", "out"};
        arguments.insert(arguments.end(), c.inputs.begin(), c.inputs.end());
        const Finished report = run(arguments);
        EXPECT_EQ(report.status, c.status) << report.out << report.errors;
        for (const std::string& line : c.lines)
            EXPECT_NE(report.out.find(line), std::string::npos) << line << "\n" << report.out;
    }

    // Run again, everything is done and the report says so.
    writeInput("bad.jpg", test::uniform(8, 8, a));
    ASSERT_EQ(
        run({"--skip-existing", "--out-dir", "out", "good.bmp", "bad.jpg", "late.bmp"}).status, 0);
    // Only the latest attempt of an input counts: the failure of bad.jpg and the interruption of
    // late.bmp have both given way to done, and good.bmp still counts as done from its earlier
    // output.
    const Finished after = run({"--report", "out"});
    EXPECT_EQ(after.status, 0) << after.out;
    EXPECT_NE(after.out.find("合計 3: 完了 3、失敗 0、中断 0、未処理 0\n"), std::string::npos)
        << after.out;

    // An argument without a journal folder is an error with status 1, not an empty report.
    const Finished none = run({"--report", "good.bmp"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.errors.find("処理の記録 (.pixmoira-batch) がありません"), std::string::npos);
}

// As root every folder can be read, so the run is made as nobody there.
TEST_F(BatchFolders, AnUnreadableFolderIsNamedAndTheRestIsDone) {
    writeInput("photos/a.jpg", test::uniform(8, 8, a));
    writeInput("photos/locked/b.jpg", test::uniform(8, 8, a));
    writeInput("photos/open/c.bmp", test::uniform(2, 2, a));
    // The output folder is made beforehand and opened to all, since user 65534 has to write into
    // it. The empty name in the list stands for the fixture's folder itself, which that user must
    // be able to pass through.
    fs::create_directory(path("out"));
    for (const std::string folder : {"", "photos", "photos/open", "out"})
        fs::permissions(path(folder), fs::perms::all);
    for (const std::string file : {"photos/a.jpg", "photos/open/c.bmp"})
        fs::permissions(path(file), fs::perms::all);
    // Comes after b.jpg was written, as an ordinary user could no longer create it here.
    fs::permissions(path("photos/locked"), fs::perms::none);
    std::vector<std::string> command = {PIXMOIRA_BATCH_PATH, "--recursive", "--out-dir", "out",
                                        "photos"};
    // setpriv changes the user and group and drops the extra groups before it starts the tool. An
    // ordinary user needs none of this, as the locked folder already stops them.
    if (::getuid() == 0)
        command.insert(command.begin(),
                       {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    const Finished finished = finish(start(command));
    // Given back before the checks; otherwise an ordinary user could not empty the folder
    // afterwards.
    fs::permissions(path("photos/locked"), fs::perms::owner_all);
    EXPECT_EQ(finished.status, 1) << finished.errors;
    EXPECT_NE(finished.errors.find("pixmoira-batch: photos/locked の中を読めません"),
              std::string::npos)
        << finished.errors;
    // The locked folder itself counts as the one failure; b.jpg inside it is never seen and so is
    // not counted.
    EXPECT_NE(finished.errors.find("完了 2、スキップ 0、失敗 1"), std::string::npos)
        << finished.errors;
    EXPECT_EQ(filesBelow("out"), (std::set<std::string>{"photos/a.jpg", "photos/open/c.bmp"}));
}

} // namespace
} // namespace pix

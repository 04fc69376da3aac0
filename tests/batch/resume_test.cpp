#include "batch/batch_folders.h"
#include "effects/effect_pictures.h"
#include "image/bmp_codec.h"
#include "io/file_io.h"

#include <chrono>

namespace pix {
namespace {

namespace fs = std::filesystem;
using test::BatchFolders;
using test::Finished;
using test::Rgb;

const Rgb a{10, 20, 30}, b{40, 50, 60}, c{70, 80, 90};

class BatchResume : public BatchFolders {
  protected:
    void SetUp() override {
        writeInput("a.bmp", test::uniform(2, 2, a));
        writeInput("b.bmp", test::uniform(2, 2, b));
        writeInput("c.bmp", test::uniform(2, 2, c));
    }
    // Runs the three inputs with --skip-existing and the options; the summary it ends with.
    std::string runAgain(std::vector<std::string> options) const {
        options.insert(options.end(),
                       {"--skip-existing", "--out-dir", "out", "a.bmp", "b.bmp", "c.bmp"});
        const Finished finished = run(options);
        EXPECT_EQ(finished.status, 0) << finished.errors;
        return finished.errors;
    }
    Rgb firstPixel(const std::string& name) const {
        return test::pixelsOf(decodeBmp(readWholeFile(path(name))))[0];
    }
};

TEST_F(BatchResume, SkipsOnlyWhatTheJournalShowsMadeFromThisInputByThisRecipe) {
    const std::vector<std::string> invert = {"--effect", "invert"};
    EXPECT_EQ(runAgain(invert), "pixmoira-batch: 完了 3、スキップ 0、失敗 0\n");
    EXPECT_EQ(runAgain(invert), "pixmoira-batch: 完了 0、スキップ 3、失敗 0\n");

    // A time in the future is redone once, as any changed input, then no more.
    fs::last_write_time(path("a.bmp"), fs::file_time_type::clock::now() + std::chrono::hours(24));
    EXPECT_EQ(runAgain(invert), "pixmoira-batch: 完了 1、スキップ 2、失敗 0\n");
    EXPECT_EQ(runAgain(invert), "pixmoira-batch: 完了 0、スキップ 3、失敗 0\n");

    // An output replaced since, or gone, is made again.
    writePictureFile(path("out/b.bmp"), test::uniform(2, 2, a), false, 90);
    fs::remove(path("out/c.bmp"));
    EXPECT_EQ(runAgain(invert), "pixmoira-batch: 完了 2、スキップ 1、失敗 0\n");
    EXPECT_EQ(firstPixel("out/b.bmp"), (Rgb{215, 205, 195}));

    // Another recipe redoes every file, however new the outputs are.
    const std::vector<std::string> mono = {"--effect", "invert", "--effect", "mono24"};
    EXPECT_EQ(runAgain(mono), "pixmoira-batch: 完了 3、スキップ 0、失敗 0\n");
    EXPECT_EQ(runAgain(mono), "pixmoira-batch: 完了 0、スキップ 3、失敗 0\n");
    EXPECT_EQ(runAgain({"--effect", "invert", "--effect", "mono24", "--quality", "80"}),
              "pixmoira-batch: 完了 3、スキップ 0、失敗 0\n");
    EXPECT_EQ(runAgain({"--effect", "invert", "--effect", "mono24", "--quality", "80", "--metadata",
                        "none"}),
              "pixmoira-batch: 完了 3、スキップ 0、失敗 0\n");
}

TEST_F(BatchResume, AHashTellsAChangedInputWhoseSizeAndTimeStayed) {
    EXPECT_EQ(runAgain({"--hash"}), "pixmoira-batch: 完了 3、スキップ 0、失敗 0\n");
    const auto time = fs::last_write_time(path("a.bmp"));
    writeInput("a.bmp", test::uniform(2, 2, b));
    fs::last_write_time(path("a.bmp"), time);
    EXPECT_EQ(runAgain({}), "pixmoira-batch: 完了 0、スキップ 3、失敗 0\n");
    EXPECT_EQ(runAgain({"--hash"}), "pixmoira-batch: 完了 1、スキップ 2、失敗 0\n");
    EXPECT_EQ(firstPixel("out/a.bmp"), b);
}

// An output folder written by an older version has no journal: an output newer than its
// input is taken as made.
TEST_F(BatchResume, WithoutAJournalOutputsNewerThanTheirInputsAreSkipped) {
    ASSERT_EQ(run({"--out-dir", "out", "a.bmp", "b.bmp", "c.bmp"}).status, 0);
    fs::remove_all(path("out/.pixmoira-batch"));
    // a changed after its output was made; b and c did not.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(path("out/a.bmp"), now - std::chrono::hours(2));
    fs::last_write_time(path("a.bmp"), now - std::chrono::hours(1));
    for (const std::string name : {"b.bmp", "c.bmp"}) {
        fs::last_write_time(path(name), now - std::chrono::hours(2));
        fs::last_write_time(path("out/" + name), now - std::chrono::hours(1));
    }
    EXPECT_EQ(runAgain({"--effect", "invert"}), "pixmoira-batch: 完了 1、スキップ 2、失敗 0\n");
    EXPECT_EQ(firstPixel("out/a.bmp"), (Rgb{245, 235, 225}));
    EXPECT_EQ(firstPixel("out/b.bmp"), b);
    // Those skips prove no recipe, so the next run keeps to the same rule.
    EXPECT_EQ(runAgain({"--effect", "invert"}), "pixmoira-batch: 完了 0、スキップ 3、失敗 0\n");
}

} // namespace
} // namespace pix

/*
 * Interrupts a running batch with a signal and checks that its traces agree. The fixture writes
 * the inputs, then each case starts the tool, waits for a first output, sends the signal and
 * collects the exit status. The files on disk are then compared with the paths the tool printed
 * and with the count that a later --report gives, so the three must tell the same story.
 */
#include "batch/batch_folders.h"
#include "image/jpeg_codec.h"
#include "io/file_io.h"

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

namespace pix {
namespace {

namespace fs = std::filesystem;
using test::BatchFolders;
using test::Finished;

// Enough work that the signal arrives long before the last file; a run that finished first would
// fail the checks on status and on the number of outputs.
constexpr int kFiles = 80;

class BatchStop : public BatchFolders {
  protected:
    // kFiles copies of one detailed JPEG, in/100.jpg and on.
    void SetUp() override {
        Bitmap picture(1600, 1200, PixelFormat::Bgr24);
        for (std::size_t i = 0; i < picture.byteSize(); ++i)
            picture.data()[i] = std::uint8_t(i * 7 + i / 4099);
        const std::vector<std::uint8_t> bytes = encodeJpeg(picture, 90);
        fs::create_directories(path("in"));
        for (int i = 0; i < kFiles; ++i)
            writeFileAtomically(path("in/" + std::to_string(100 + i) + ".jpg"), bytes);
    }
};

TEST_F(BatchStop, AStopSignalLeavesOnlyWholeOutputsAndListsThem) {
    // The strong blur holds whole pictures; the inversion runs in strips.
    const struct {
        int signal;
        std::string effect;
    } cases[] = {{SIGINT, "blur-strong"}, {SIGTERM, "invert"}};
    for (const auto& c : cases) {
        // An output left from the case before would end the wait below at once, and the signal
        // could come before this run had written anything.
        fs::remove_all(path("out"));
        const pid_t child = start({PIXMOIRA_BATCH_PATH, "--jobs", "2", "--recursive", "--effect",
                                   c.effect, "--out-dir", "out", "in"});
        // Stop it once the first output is there.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while ((!fs::exists(path("out/in")) || fs::is_empty(path("out/in"))) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::kill(child, c.signal);
        const Finished finished = finish(child);
        // Both signals must give 130, by shell convention 128 plus SIGINT's number 2; SIGTERM does
        // not get a status of its own.
        ASSERT_EQ(finished.status, 130) << c.effect << "\n" << finished.errors;
        EXPECT_NE(finished.errors.find("中断しました"), std::string::npos) << finished.errors;

        // Standard output holds one path per line. The last part is enough to compare, since the
        // inputs lie side by side in one folder.
        std::set<std::string> listed;
        std::istringstream lines(finished.out);
        for (std::string line; std::getline(lines, line);)
            listed.insert(fs::path(line).filename().string());
        std::set<std::string> written = filesBelow("out/in");
        EXPECT_EQ(written, listed) << "no temporary files, no output left out of the list";
        EXPECT_LT(written.size(), std::size_t(kFiles)) << "stopped before the end";
        for (const std::string& name : written)
            EXPECT_NO_THROW(readPictureFile(path("out/in/" + name))) << name;

        // The report afterwards shows the run cut short.
        const Finished report = run({"--report", "out"});
        // Inputs the run never finished keep the report from giving 0.
        EXPECT_EQ(report.status, 1);
        EXPECT_NE(report.out.find("完了 " + std::to_string(written.size()) + "、"),
                  std::string::npos)
            << report.out;
        EXPECT_NE(report.out.find("中断されました"), std::string::npos) << report.out;
    }
}

} // namespace
} // namespace pix

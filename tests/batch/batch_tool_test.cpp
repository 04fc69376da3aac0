/*
 * Runs the built batch program as a process of its own and checks its exit status, its error text
 * and the files it leaves behind. Each test gets a fresh folder, writes its inputs there, passes a
 * command line to run() and reads the result back with the picture codecs. The arguments go
 * through a shell, so paths stand in single quotes. Status 0 means converted, 1 that a value or
 * the work itself failed, and 2 that the command line lacks the expected form.
 */
#include "effects/effect_pictures.h"
#include "image/bmp_codec.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_file_builder.h"
#include "image/picture_file.h"
#include "io/file_io.h"
#include "support/memory_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pix {
namespace {

namespace fs = std::filesystem;
using test::Rgb;

struct Outcome {
    // The exit status, or -1 if the shell did not exit normally.
    int status;
    std::string errors;
};

// Runs the built tool in a fresh folder holding the given input picture.
class BatchTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("pixmoira-batch-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown() may have left under the same name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    void writeInput(const std::string& name, const Bitmap& image) const {
        writePictureFile(path(name), image, false, 90);
    }

    // shellPrefix runs first in the same shell (a ulimit, say).
    Outcome run(const std::string& arguments, const std::string& shellPrefix = "") const {
        // The shell truncates this file on each run, so the text returned belongs to the latest
        // run alone.
        const std::string errors = path("stderr.txt");
        const std::string command = shellPrefix + std::string(PIXMOIRA_BATCH_PATH) + " " +
                                    arguments + " >/dev/null 2>'" + errors + "'";
        const int raw = std::system(command.c_str());
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }

  private:
    fs::path folder_;
};

// A 3 x 2 picture with the rows (a b c) and (d e f).
const Rgb a{10, 20, 30}, b{40, 50, 60}, c{70, 80, 90}, d{100, 110, 120}, e{130, 140, 150},
    f{200, 210, 220};

TEST_F(BatchTool, AppliesTheEffectsInOrder) {
    writeInput("in.bmp", test::picture(3, 2, {a, b, c, d, e, f}));
    // The options apply from left to right, and f shows it: its red of 200 inverts to 55 and rises
    // to 155. Raised first, it would be held at 255 and then invert to 0.
    const Outcome outcome = run("--effect rotate90 --effect invert --effect add-red:100 '" +
                                path("in.bmp") + "' '" + path("out.bmp") + "'");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Picture result = readPictureFile(path("out.bmp"));
    ASSERT_NE(result.bitmap(), nullptr);
    // Rotated rows (d a), (e b), (f c); inverted; red raised by 100 and held to 255.
    EXPECT_EQ(test::pixelsOf(*result.bitmap()), (std::vector<Rgb>{{255, 145, 135},
                                                                  {255, 235, 225},
                                                                  {225, 115, 105},
                                                                  {255, 205, 195},
                                                                  {155, 45, 35},
                                                                  {255, 175, 165}}));
}

TEST_F(BatchTool, ScalesByThePercentsWithHalvesToEven) {
    writeInput("in.bmp", test::picture(3, 2, {a, b, c, d, e, f}));
    // 3 x 0.5 = 1.5 gives 2, 2 x 0.5 = 1.
    const Outcome outcome =
        run("--percent 50,50 '" + path("in.bmp") + "' '" + path("out.bmp") + "'");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Picture result = readPictureFile(path("out.bmp"));
    EXPECT_EQ(result.width(), 2);
    EXPECT_EQ(result.height(), 1);
}

TEST_F(BatchTool, Monochrome256WritesAn8BitGreyBmp) {
    writeInput("in.bmp", test::picture(3, 1, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}));
    const Outcome outcome =
        run("--effect mono256 '" + path("in.bmp") + "' '" + path("grey.bmp") + "'");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Picture result = readPictureFile(path("grey.bmp"));
    ASSERT_NE(result.bitmap(), nullptr);
    ASSERT_EQ(result.bitmap()->format(), PixelFormat::Indexed8);
    const std::uint8_t* row = result.bitmap()->row(0);
    // These match the usual luma weights with the fraction cut off: 255 * 0.299 = 76.2, 255 *
    // 0.587 = 149.7 and 255 * 0.114 = 29.1. Rounding would make the second one 150.
    EXPECT_EQ(row[0], 76);
    EXPECT_EQ(row[1], 149);
    EXPECT_EQ(row[2], 29);
}

TEST_F(BatchTool, PixelByPixelJpegChainsGiveTheSameFileInStripsAsWhole) {
    // Taller than a strip and not a whole number of them, with detail in every row; a percent
    // of 100 forces the whole-picture path on the same chain.
    Bitmap picture(37, 150, PixelFormat::Bgr24);
    // A row is 37 * 3 = 111 bytes of pixels, so i / 111 shifts the pattern about once a row. Rows
    // thus differ, and a strip lost, repeated or out of place would show.
    for (std::size_t i = 0; i < picture.byteSize(); ++i)
        picture.data()[i] = std::uint8_t(i * 7 + i / 111);
    writeInput("in.jpg", picture);
    const std::string files = "'" + path("in.jpg") + "' '" + path("out.jpg") + "'";
    for (const std::string chain :
         {"", "--effect invert --effect exchange-rgb --quality 75",
          "--effect mono256 --effect add-green:40", "--effect mono24 --effect set-red:9",
          "--effect add-all:-30 --effect set-blue:200 --effect add-red:255", "--effect mirror-lr",
          "--effect invert --effect mirror-lr --effect mono256"}) {
        ASSERT_EQ(run(chain + " " + files).status, 0) << chain;
        // Read into memory now, because the second run writes to the same out.jpg.
        const std::vector<std::uint8_t> strips = readWholeFile(path("out.jpg"));
        ASSERT_EQ(run(chain + " --percent 100,100 " + files).status, 0) << chain;
        EXPECT_EQ(strips, readWholeFile(path("out.jpg"))) << chain;
    }
}

// Upright or turned, in strips or whole: the result stands upright and carries the metadata.
TEST_F(BatchTool, TurnsPhotosUprightAndKeepsTheirMetadata) {
    const Bitmap stored = test::picture(3, 2, {a, b, c, d, e, f});
    test::Bytes profile(200, 7);
    std::copy_n("RGB ", 4, profile.begin() + 16);
    for (const int orientation : {1, 6}) {
        SCOPED_TRACE(orientation);
        std::vector<JpegSegment> segments{test::ExifBlock(orientation, 3, 2).segment()};
        for (JpegSegment& chunk : test::iccSegments(profile, 64))
            segments.push_back(std::move(chunk));
        writeFileAtomically(path("in.jpg"),
                            FilePieces(test::withSegments(encodeJpeg(stored, 95), segments)));
        const Outcome outcome =
            run("--effect invert '" + path("in.jpg") + "' '" + path("out.jpg") + "'");
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const test::Bytes out = readWholeFile(path("out.jpg"));
        const JpegMetadata metadata = readJpegMetadata(out);
        // Orientation 6 asks for a quarter turn, so the 3 x 2 picture comes out 2 wide. The tag
        // must then say 1, or a viewer would turn the upright picture again.
        EXPECT_EQ(decodeJpeg(out).width(), orientation == 6 ? 2 : 3);
        EXPECT_EQ(metadata.orientation, 1);
        // The same number of segments means that rewriting the orientation neither dropped nor
        // doubled one, and the profile must join up again from its chunks.
        EXPECT_EQ(metadata.segments.size(), segments.size());
        EXPECT_EQ(iccProfile(metadata), profile);
    }
}

TEST_F(BatchTool, AnyOtherExtensionGets24BitBmpBytes) {
    writeInput("in.bmp", test::picture(3, 2, {a, b, c, d, e, f}));
    const Outcome outcome = run("'" + path("in.bmp") + "' '" + path("out.png") + "'");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    // Decoded as BMP directly, whatever the name says, so the .png extension cannot influence how
    // the bytes are read.
    const Bitmap written = decodeBmp(readWholeFile(path("out.png")));
    EXPECT_EQ(written.format(), PixelFormat::Bgr24);
    EXPECT_EQ(test::pixelsOf(written), (std::vector<Rgb>{a, b, c, d, e, f}));
}

// A pipe or device named as the output gets the picture and stays what it was.
TEST_F(BatchTool, WritesThroughAPipeOrDeviceWithoutReplacingIt) {
    writeInput("in.bmp", test::picture(3, 2, {a, b, c, d, e, f}));
    ASSERT_EQ(::mkfifo(path("pipe.bmp").c_str(), 0600), 0);
    // Opened first, so the tool does not wait for a reader.
    const int reader = ::open(path("pipe.bmp").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // The whole file for six pixels fits into the pipe's buffer, so the tool can finish although
    // nothing is read until it has exited.
    Outcome outcome = run("'" + path("in.bmp") + "' '" + path("pipe.bmp") + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    std::vector<std::uint8_t> piped(4096);
    // A failed read gives -1, which max() turns into an empty vector; converted to size_t as it
    // is, it would ask for an enormous one.
    piped.resize(std::size_t(std::max<ssize_t>(0, ::read(reader, piped.data(), piped.size()))));
    ::close(reader);
    EXPECT_EQ(test::pixelsOf(decodeBmp(piped)), (std::vector<Rgb>{a, b, c, d, e, f}));
    // Writing to a temporary file and renaming it over the pipe would leave a regular file here.
    EXPECT_TRUE(fs::is_fifo(path("pipe.bmp")));

    // Device 1,3 is the null device on Linux. Without the right to create it the test is skipped
    // from here on, after the pipe has been checked.
    if (::mknod(path("null.jpg").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device needs root";
    outcome = run("'" + path("in.bmp") + "' '" + path("null.jpg") + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_TRUE(fs::is_character_file(path("null.jpg")));
}

TEST_F(BatchTool, FailsWithAMessageAndNoOutput) {
    writeInput("in.bmp", test::picture(3, 2, {a, b, c, d, e, f}));
    // A single row, which the blur-strong case below needs in order to fail while the effect is
    // applied and not while the file is read.
    writeInput("row.bmp", test::picture(3, 1, {a, b, c}));
    {
        // The inner block closes the stream at its end, so the text is on disk before the tool
        // opens the file.
        std::ofstream bad(path("bad.jpg"));
        bad << "not a picture";
        // The frame and scan headers of a 12-bit grey JPEG.
        const std::uint8_t twelveBits[] = {0xFF, 0xD8, 0xFF, 0xC1, 0,    11, 12,   0,    8,
                                           0,    8,    1,    1,    0x11, 0,  0xFF, 0xDA, 0,
                                           8,    1,    1,    0,    0,    63, 0,    0xFF, 0xD9};
        std::ofstream(path("deep.jpg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(twelveBits), sizeof twelveBits);
    }
    const std::string in = "'" + path("in.bmp") + "' ";
    const std::string out = "'" + path("out.bmp") + "'";
    struct Case {
        std::string arguments;
        int status;
        // A fragment to be found anywhere in the error text, so a case need not repeat the
        // changing folder name.
        std::string message;
    } cases[] = {
        {"--effect sharpen " + in + out, 1, "効果 'sharpen' はありません"},
        {"--effect mosaic:0 " + in + out, 1, "1～255"},
        {"--effect mosaic " + in + out, 2, "値が 1 個必要です"},
        {"--effect frame:10 " + in + out, 2, "値は 2 個です"},
        {"--effect add-all:x " + in + out, 1, "整数ではありません"},
        {"--quality 101 " + in + out, 1, "1～100"},
        {"--percent 50 " + in + out, 2, "幅,高さ"},
        {"--size 5 " + in + out, 2, "不明なオプション '--size'"},
        {in, 2, "入力ファイルと出力ファイル"},
        {"--effect", 2, "--effect に値がありません"},
        {"'" + path("missing.bmp") + "' " + out, 1, "missing.bmp"},
        {"--effect invert '" + path("bad.jpg") + "' '" + path("out.jpg") + "'", 1,
         "bad.jpg を読み込めません: JPEG ファイルではありません"},
        {"'" + path("deep.jpg") + "' '" + path("out.jpg") + "'", 1,
         "deep.jpg を読み込めません: 12 ビット精度の JPEG には対応していません。"},
        {"--effect blur-strong '" + path("row.bmp") + "' " + out, 1, "効果 blur-strong に失敗"},
        {in + "'" + path("no/such/folder/out.bmp") + "'", 1, "out.bmp"},
    };
    for (const Case& k : cases) {
        const Outcome outcome = run(k.arguments);
        EXPECT_EQ(outcome.status, k.status) << k.arguments << "\n" << outcome.errors;
        EXPECT_NE(outcome.errors.find("pixmoira-batch: "), std::string::npos) << k.arguments;
        EXPECT_NE(outcome.errors.find(k.message), std::string::npos) << k.arguments << "\n"
                                                                     << outcome.errors;
        // The cases name different outputs, so both are checked each time. Nothing is removed
        // between cases: a file left by one would fail the later ones as well.
        EXPECT_FALSE(fs::exists(path("out.bmp"))) << k.arguments;
        EXPECT_FALSE(fs::exists(path("out.jpg"))) << k.arguments;
    }
}

// A JPEG cut off after its headers, part way through its rows: converted as far as it could
// be decoded, with a warning, in strips, whole and in the many-input form; refused under
// --strict.
TEST_F(BatchTool, ADamagedJpegIsConvertedWithAWarningOrRefusedWhenStrict) {
    Bitmap tall(64, 200, PixelFormat::Bgr24);
    // The pattern gives every row detail to encode, so half of the file reaches past the headers
    // and ends among the rows.
    for (std::size_t i = 0; i < tall.byteSize(); ++i)
        tall.data()[i] = std::uint8_t(i * 13);
    const std::vector<std::uint8_t> whole = encodeJpeg(tall, 90);
    writeFileAtomically(path("cut.jpg"),
                        std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
    const std::string cut = "'" + path("cut.jpg") + "' ";
    const std::string warning = "pixmoira-batch: 警告: " + path("cut.jpg") +
                                " は壊れているため、読めた部分だけを変換しました (JPEG のデータが"
                                "途中で切れています)";
    struct Case {
        // The output is relative to the test's folder. With --out-dir the input's full path is
        // repeated below the directory, hence "dir" followed by the absolute path of cut.jpg.
        std::string arguments, output;
        int status;
        std::string message;
    } cases[] = {
        {"--effect invert " + cut + "'" + path("out.jpg") + "'", "out.jpg", 0, warning},
        {cut + "'" + path("out.bmp") + "'", "out.bmp", 0, warning},
        {"--out-dir '" + path("dir") + "' " + cut, "dir" + path("cut.jpg"), 0, warning},
        {"--strict --effect invert " + cut + "'" + path("out.jpg") + "'", "out.jpg", 1,
         "pixmoira-batch: " + path("cut.jpg") +
             " を読み込めません: JPEG のデータが途中で切れています。"},
        {"--strict " + cut + "'" + path("out.bmp") + "'", "out.bmp", 1, "を読み込めません"},
    };
    for (const Case& k : cases) {
        const Outcome outcome = run(k.arguments);
        EXPECT_EQ(outcome.status, k.status) << k.arguments << "\n" << outcome.errors;
        EXPECT_NE(outcome.errors.find(k.message), std::string::npos) << k.arguments << "\n"
                                                                     << outcome.errors;
        // The output exists exactly when the status is 0: a warning still leaves a file, a refusal
        // under --strict leaves none.
        EXPECT_EQ(fs::exists(path(k.output)), k.status == 0) << k.arguments;
        // The strict cases reuse out.jpg and out.bmp, so a file left by an earlier case would look
        // like output of theirs.
        fs::remove(path(k.output));
    }
    // What was decoded is what was written: the top of the picture, and grey below.
    run(cut + "'" + path("out.bmp") + "'");
    std::string damage;
    // The expected picture comes from decoding the same cut file here, so the BMP has to hold just
    // the pixels the decoder could recover.
    EXPECT_EQ(readBitmapFile(path("out.bmp")),
              decodeJpeg(readWholeFile(path("cut.jpg")), {}, &damage));
}

TEST_F(BatchTool, ShortMemoryExitsOneWithTheMessage) {
    if (test::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
    writeFileAtomically(path("huge.bmp"), test::hugeRunLengthBmp());
    // 300 MB of address space holds the tool but leaves less than its 254 MB canvas after the
    // reserve.
    const Outcome outcome =
        run("'" + path("huge.bmp") + "' '" + path("out.bmp") + "'", "ulimit -v 300000 && exec ");
    // With exec the tool takes the shell's place, so the limit applies to it and its own status
    // comes back. The shell counts the limit in units of 1024 bytes.
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_NE(outcome.errors.find("メモリが足りないため 16389×15875 の画像を扱えません"),
              std::string::npos)
        << outcome.errors;
    // The refusal comes before any output is created, so not even an empty file may remain.
    EXPECT_FALSE(fs::exists(path("out.bmp")));
}

} // namespace
} // namespace pix

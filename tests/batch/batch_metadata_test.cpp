/*
 * Runs the batch tool's parser and conversion inside the test process on photographs built with
 * chosen metadata, then checks what the output still carries. saved() writes the segments into a
 * JPEG, runs the tool on it and returns the output's bytes, which the tests search or parse again.
 * An effect changes what the picture shows and so drops more than a plain copy or a scale does,
 * and the --metadata choice narrows the rest.
 */
#include "base/error.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "image/hidden_pictures.h"
#include "io/file_io.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pix {
namespace {

using test::Bytes;
using test::operator+;

// The tool's run of a command line such as "--effect invert IN OUT", in this process.
void runTool(const std::string& arguments) {
    // Words are split at white space without any quoting, so a path with a blank in it would fall
    // apart.
    std::istringstream words(arguments);
    std::vector<std::string> owned{std::istream_iterator<std::string>(words), {}};
    // The views point into owned, which has to outlive the run.
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    batch::runBatch(batch::parseBatchArguments(views));
}

class BatchMetadata : public ::testing::Test {
  protected:
    // The output of the tool on a photograph with these segments.
    Bytes saved(const std::vector<JpegSegment>& segments, const std::string& options) {
        // Each call writes the same two files, so the output is returned as bytes before the next
        // call replaces it.
        writeFileAtomically(in, FilePieces(test::photoFile(segments, 16, 16)));
        runTool(options + " " + in + " " + out);
        return readWholeFile(out);
    }

    // Declared before in and out, because members are initialized in this order and both names
    // start with its path.
    TempFolder folder;
    const std::string in = folder.path() + "in.jpg", out = folder.path() + "out.jpg";
};

// A whole-picture effect and one run in strips alike.
TEST_F(BatchMetadata, AnEffectLeavesNoPictureOfTheOriginal) {
    for (const char* effect : {"--effect mosaic:40", "--effect invert"})
        for (const test::HiddenPicture& hidden : test::hiddenPictures(16, 16)) {
            SCOPED_TRACE(std::string(effect) + ", " + hidden.place);
            test::expectNoPictureButTheDescription(saved(hidden.segments, effect), hidden);
        }
}

TEST_F(BatchMetadata, AnyEffectDropsTheMakersNoteAScaleDoesNot) {
    const test::ExifBlock exif = test::exifWithMakerNotePreviews(16, 16);
    // Taken from the input block, so a kept note is compared byte for byte and not just found
    // present.
    const Bytes note = *test::exifValue(exif.tiff, test::kMakerNoteTag, test::kExifTag);
    for (const auto& [options, kept] : {std::pair{"", true}, std::pair{"--percent 50,50", true},
                                        std::pair{"--effect mirror-lr", false}}) {
        SCOPED_TRACE(options);
        const JpegMetadata metadata = readJpegMetadata(saved({exif.segment()}, options));
        ASSERT_FALSE(metadata.empty());
        // Skips the six-byte Exif identifier ahead of the TIFF data; this relies on the Exif
        // segment coming first.
        const Bytes tiff(metadata.segments.front().data.begin() + 6,
                         metadata.segments.front().data.end());
        EXPECT_EQ(test::exifValue(tiff, test::kMakerNoteTag, test::kExifTag),
                  kept ? std::optional(note) : std::nullopt);
    }
}

TEST_F(BatchMetadata, NoLocationAndNoneKeepWhatTheySay) {
    // The place names sit beside harmless text in the same XMP and IPTC blocks, so dropping whole
    // segments would fail the checks for the descriptions below.
    const std::vector<JpegSegment> segments{
        test::ExifBlock(1, 16, 16).segment(),
        test::xmpSegment("<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                         "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
                         "xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\" "
                         "xmlns:Iptc4xmpCore=\"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/\" "
                         "rdf:about=\"\" exif:GPSLatitude=\"35,39.5N\" photoshop:City=\"Kyoto\" "
                         "photoshop:Country=\"Japan\" Iptc4xmpCore:Location=\"Gion\" "
                         "dc:format=\"image/jpeg\"/>"),
        test::photoshopSegment({test::photoshopResource(
            0x0404, test::iptcDataset(2, 90, test::bytesOf("Nara")) +
                        test::iptcDataset(2, 120, test::bytesOf("a caption")))}),
        {0xFE, test::bytesOf("a comment")},
    };
    const Bytes latitude{35, 0, 0, 0, 1, 0, 0, 0, 39, 0, 0, 0};
    // The run with everything kept is the control: it shows that these places reach the output
    // unless no-location takes them out.
    const Bytes all = saved(segments, "--metadata all --effect invert");
    for (const char* place : {"35,39.5N", "Kyoto", "Japan", "Gion", "Nara"})
        EXPECT_TRUE(test::contains(all, place)) << place;
    EXPECT_TRUE(test::contains(all, latitude));

    const Bytes noLocation = saved(segments, "--metadata no-location --effect invert");
    for (const char* place : {"35,39.5N", "Kyoto", "Japan", "Gion", "Nara"})
        EXPECT_FALSE(test::contains(noLocation, place)) << place;
    EXPECT_FALSE(test::contains(noLocation, latitude));
    const JpegMetadata kept = readJpegMetadata(noLocation);
    ASSERT_EQ(kept.segments.size(), segments.size() + 3); // the profile in three chunks
    const Bytes tiff(kept.segments[0].data.begin() + 6, kept.segments[0].data.end());
    EXPECT_FALSE(test::exifValue(tiff, test::kGpsTag));
    EXPECT_EQ(test::exifValue(tiff, 0x0110), test::bytesOf(std::string_view("Cam01\0", 6)));
    for (const char* description : {"dc:format=\"image/jpeg\"", "a caption", "a comment"})
        EXPECT_TRUE(test::contains(noLocation, description)) << description;

    // Even with none, the colour profile stays, and it is the only segment left.
    EXPECT_EQ(readJpegMetadata(saved(segments, "--metadata none")).segments,
              test::iccSegments(test::rgbProfile(), 128));
    EXPECT_THROW(runTool("--metadata some " + in + " " + out), Error);
}

} // namespace
} // namespace pix

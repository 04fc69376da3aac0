#include "app/file/save_test_support.h"
#include "image/hidden_pictures.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

using test::ExifBlock;
using test::rgbProfile;

// What a camera and a photo program leave in a file, besides the EXIF block: XMP that repeats
// the orientation, IPTC and a comment.
JpegSegment xmp(char orientation) {
    return test::xmpSegment(std::string("<rdf:Description "
                                        "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" "
                                        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                                        "rdf:about=\"\" tiff:Orientation=\"") +
                            orientation + "\" dc:creator=\"someone\"/>");
}
const JpegSegment kIptc = test::photoshopSegment(
    {test::photoshopResource(0x0404, test::iptcDataset(2, 120, test::bytesOf("a caption")))});
const JpegSegment kComment{0xFE, {'a', ' ', 'c', 'o', 'm', 'm', 'e', 'n', 't'}};

class PhotoMetadata : public ::testing::Test {
  protected:
    // A 6 x 4 photo stored turned, to be shown 4 x 6.
    PhotoMetadata() : exif(6, 6, 4) {
        Bitmap stored(6, 4, PixelFormat::Bgr24);
        std::vector<JpegSegment> segments{exif.segment(), xmp('6')};
        for (JpegSegment& chunk : test::iccSegments(rgbProfile(), 128))
            segments.push_back(std::move(chunk));
        segments.push_back(kIptc);
        segments.push_back(kComment);
        writeFileAtomically(f.path("photo.jpg"),
                            FilePieces(test::withSegments(encodeJpeg(stored, 90), segments)));
        f.open({f.path("photo.jpg")});
    }
    void saveAs(const std::string& path) {
        f.host.saveAnswers.push_back(path);
        f.host.inputAnswers.push_back("90");
        m.dispatch(event::MenuClick{MenuId::SaveAs1});
    }
    // The EXIF block a save of the upright picture at width x height must carry: the
    // camera's bytes with Orientation 1, the new size and no thumbnail or its directory.
    JpegSegment savedExif(int width, int height) const {
        ExifBlock expected = exif;
        expected.tiff[expected.orientationAt] = 1;
        expected.tiff[expected.pixelXAt] = std::uint8_t(width);
        expected.tiff[expected.pixelYAt] = std::uint8_t(height);
        std::fill_n(expected.tiff.begin() + std::ptrdiff_t(expected.ifd1LinkAt), 4, 0);
        expected.tiff.resize(expected.ifd1At);
        return expected.segment();
    }
    std::vector<JpegSegment> expectedSegments(int width, int height) const {
        std::vector<JpegSegment> segments{savedExif(width, height), xmp('1')};
        for (JpegSegment& chunk : test::iccSegments(rgbProfile(), 128))
            segments.push_back(std::move(chunk));
        segments.push_back(kIptc);
        segments.push_back(kComment);
        return segments;
    }

    ModelFixture f;
    WindowModel& m = *f.model;
    ExifBlock exif;
};

TEST_F(PhotoMetadata, SavesCarryTheTagsMadeTrueForTheUprightPicture) {
    EXPECT_EQ(m.controls().Image1.width, 4);
    EXPECT_EQ(m.controls().Image1.height, 6);
    EXPECT_EQ(m.controls().caption, f.path("photo.jpg") + " (4*6)");

    // Save as at half size: the camera's tags stay, what became false is made true.
    showCurrentPageAt(m, 2, 3, "50");
    saveAs(f.path("half.jpg"));
    const Bytes half = readWholeFile(f.path("half.jpg"));
    EXPECT_EQ(readJpegMetadata(half).segments, expectedSegments(2, 3));
    EXPECT_EQ(iccProfile(readJpegMetadata(half)), rgbProfile());
    // Right after the JFIF header.
    EXPECT_EQ(half[3], 0xE0);
    EXPECT_EQ(half[4 + (half[4] << 8 | half[5]) + 1], 0xE1);

    // An effect and a later overwrite still carry them, at the size the effect left.
    m.dispatch(event::MenuClick{MenuId::Kaiten90});
    m.dispatch(event::MenuClick{MenuId::Save1});
    EXPECT_EQ(readJpegMetadata(readWholeFile(f.path("half.jpg"))).segments, expectedSegments(3, 2));

    // A reload keeps them, upright now as written.
    m.dispatch(event::MenuClick{MenuId::F5});
    EXPECT_EQ(m.controls().Image1.width, 3);
    saveAs(f.path("again.jpg"));
    EXPECT_EQ(readJpegMetadata(readWholeFile(f.path("again.jpg"))).segments,
              expectedSegments(3, 2));
}

TEST_F(PhotoMetadata, ABmpSaveOrAPastedPageCarriesNone) {
    saveAs(f.path("photo.bmp"));
    saveAs(f.path("from-bmp.jpg"));
    EXPECT_TRUE(readJpegMetadata(readWholeFile(f.path("from-bmp.jpg"))).empty());

    f.host.clipboardPictureOffered = true;
    f.host.clipboardContent = Picture(Bitmap(2, 2, PixelFormat::Bgr24));
    m.dispatch(event::MenuOpen{MenuId::Edit1});
    m.dispatch(event::MenuClick{MenuId::Paste1});
    ASSERT_EQ(m.controls().caption, "from Clipboard (2*2)");
    saveAs(f.path("pasted.jpg"));
    EXPECT_TRUE(readJpegMetadata(readWholeFile(f.path("pasted.jpg"))).empty());
}

void mosaic(ModelFixture& f) {
    f.host.inputAnswers.push_back("4");
    f.model->dispatch(event::MenuClick{MenuId::Mozaiku1});
}

void writePhoto(ModelFixture& f, const std::vector<JpegSegment>& segments) {
    writeFileAtomically(f.path("photo.jpg"), FilePieces(test::photoFile(segments, 16, 16)));
    f.open({f.path("photo.jpg")});
}

// Wherever a file keeps a picture of the original, a mosaic and a save leave none of it.
TEST(HiddenPictures, AMosaicAndASaveLeaveNoPictureOfTheOriginal) {
    for (const test::HiddenPicture& hidden : test::hiddenPictures(16, 16)) {
        SCOPED_TRACE(hidden.place);
        const Bytes original = test::photoFile(hidden.segments, 16, 16);
        ASSERT_GT(test::jpegStarts(original) + test::contains(original, "/9j/"), 1u);
        ModelFixture f;
        writePhoto(f, hidden.segments);
        mosaic(f);
        f.model->dispatch(event::MenuClick{MenuId::Save1});
        test::expectNoPictureButTheDescription(readWholeFile(f.path("photo.jpg")), hidden);
    }
}

// The maker's note stays byte for byte, where it was, while the saved pixels are the file's
// own picture at any size; once an effect has changed them it goes.
TEST(HiddenPictures, TheMakersNoteStaysOnlyWithTheFilesOwnPixels) {
    const ExifBlock exif = test::exifWithMakerNotePreviews(16, 16);
    const Bytes note = *test::exifValue(exif.tiff, test::kMakerNoteTag, test::kExifTag);
    const auto click = [](MenuId id) {
        return [id](ModelFixture& f) { f.model->dispatch(event::MenuClick{id}); };
    };
    const struct {
        const char* change;
        std::function<void(ModelFixture&)> make;
        bool kept;
    } cases[] = {
        {"none", [](ModelFixture&) {}, true},
        {"shown at half size", [](ModelFixture& f) { showCurrentPageAt(*f.model, 8, 8, "50"); },
         true},
        {"a mosaic undone",
         [&](ModelFixture& f) {
             mosaic(f);
             click(MenuId::Z1)(f);
         },
         true},
        {"a mosaic", mosaic, false},
        {"a turn", click(MenuId::Kaiten90), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ModelFixture f;
        writePhoto(f, {exif.segment()});
        c.make(f);
        f.host.saveAnswers.push_back(f.path("saved.jpg"));
        f.host.inputAnswers.push_back("90");
        f.model->dispatch(event::MenuClick{MenuId::SaveAs1});
        const JpegMetadata saved = readJpegMetadata(readWholeFile(f.path("saved.jpg")));
        ASSERT_FALSE(saved.empty());
        const Bytes tiff(saved.segments.front().data.begin() + 6,
                         saved.segments.front().data.end());
        EXPECT_EQ(test::exifValue(tiff, 0x0110), test::bytesOf(std::string_view("Cam01\0", 6)));
        if (c.kept) {
            ASSERT_GE(tiff.size(), exif.makerNoteAt + note.size());
            EXPECT_TRUE(std::equal(note.begin(), note.end(),
                                   tiff.begin() + std::ptrdiff_t(exif.makerNoteAt)));
            EXPECT_EQ(test::exifValue(tiff, test::kMakerNoteTag, test::kExifTag), note);
        } else {
            EXPECT_FALSE(test::exifValue(tiff, test::kMakerNoteTag, test::kExifTag));
            EXPECT_EQ(test::jpegStarts(tiff), 0u);
        }
    }
}

} // namespace
} // namespace pix

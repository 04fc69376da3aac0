/*
 * Checks what photoshopResourcesForSave leaves of a block of image resources when a picture is
 * saved again. The tests join resources and IPTC datasets byte by byte, pass them through the
 * function and compare the result with bytes built by the same helpers. An empty optional means
 * that no resource remained. The flag in the second argument decides whether the city dataset
 * stays in the record.
 */
#include "image/hidden_pictures.h"
#include "image/photoshop_resources.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

using test::Bytes;
using test::bytesOf;
using test::iptcDataset;
using test::operator+;
using test::photoshopResource;

const Bytes kCharacterSet = iptcDataset(1, 90, {0x1B, 0x25, 0x47});
const Bytes kCaption = iptcDataset(2, 120, bytesOf("a caption"));
const Bytes kCity = iptcDataset(2, 90, bytesOf("Nara"));
const Bytes kResolution = photoshopResource(0x03ED, Bytes(16, 1));

TEST(PhotoshopResourcesForSave, KeepsOnlyTheDescriptiveOnes) {
    // One whole JPEG goes into two datasets and three resources, and the expected bytes hold none
    // of the five.
    const Bytes preview = test::onePictureJpeg();
    // A resource with a name, which is padded to an even length with its length byte.
    const Bytes named =
        bytesOf("8BIM") + Bytes{0x04, 0x0B, 2, 'a', 'b', 0, 0, 0, 0, 3} + bytesOf("url") + Bytes{0};
    const Bytes resources =
        kResolution +
        photoshopResource(0x0404, kCharacterSet + kCaption + kCity + iptcDataset(2, 202, preview) +
                                      iptcDataset(8, 10, preview)) +
        photoshopResource(0x0409, Bytes(28, 0) + preview) +
        photoshopResource(0x040C, Bytes(28, 0) + preview) +
        photoshopResource(0x0425, Bytes(16, 7)) + photoshopResource(0x0FA0, preview) + named;
    // The digest was of the record as it was.
    EXPECT_EQ(photoshopResourcesForSave(resources, true),
              kResolution + photoshopResource(0x0404, kCharacterSet + kCaption + kCity) + named);
    EXPECT_EQ(photoshopResourcesForSave(resources, false),
              kResolution + photoshopResource(0x0404, kCharacterSet + kCaption) + named);
}

TEST(PhotoshopResourcesForSave, AnUntouchedRecordKeepsItsDigestAndPadding) {
    // The three zeros begin no dataset. As nothing is dropped from the record, they and the digest
    // must come back byte for byte.
    const Bytes resources = photoshopResource(0x0404, kCaption + Bytes{0, 0, 0}) +
                            photoshopResource(0x0425, Bytes(16, 7));
    EXPECT_EQ(photoshopResourcesForSave(resources, true), resources);
}

// Hostile or cut bytes: reading stops at the first resource or dataset that does not fit, and
// what came before it stays.
TEST(PhotoshopResourcesForSave, ReadingStopsAtTheFirstDamage) {
    const Bytes caption = photoshopResource(0x0404, kCaption);
    // The signature takes 4 bytes, the id 2 and the empty name 2, so the size starts at offset 8
    // of the second resource.
    Bytes sizePastTheEnd = kResolution + caption;
    sizePastTheEnd[kResolution.size() + 8] = 0x7F; // the top byte of the size
    Bytes otherSignature = caption;
    std::copy_n("PHUT", 4, otherSignature.begin());
    // The name claims 200 bytes and two follow.
    const Bytes namePastTheEnd = kResolution + bytesOf("8BIM") + Bytes{0x04, 0x04, 200, 'a', 'b'};
    // The size 0x4000 claims 16384 bytes where two are left.
    const Bytes datasetPastTheEnd =
        photoshopResource(0x0404, kCaption + Bytes{0x1C, 2, 25, 0x40, 0, 'k', 'w'});
    // 0x80 marks an extended size and the 5 counts its bytes, which spell 1. That one data byte is
    // present, so the dataset is refused for the width of its size, not for running past the end.
    const Bytes sizeOfFiveBytes =
        photoshopResource(0x0404, kCaption + Bytes{0x1C, 8, 10, 0x80, 5, 0, 0, 0, 0, 1, 0});
    const struct {
        const char* damage;
        Bytes resources;
        std::optional<Bytes> kept;
    } cases[] = {
        {"a resource's size", sizePastTheEnd, kResolution},
        {"a resource's name", namePastTheEnd, kResolution},
        {"another signature", otherSignature, std::nullopt},
        {"a dataset's size", datasetPastTheEnd, caption},
        {"an extended size of five bytes", sizeOfFiveBytes, caption},
        {"cut inside the header", kResolution + Bytes{'8', 'B', 'I', 'M', 4}, kResolution},
        {"a thumbnail alone", photoshopResource(0x040C, test::onePictureJpeg()), std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        EXPECT_EQ(photoshopResourcesForSave(c.resources, true), c.kept);
    }
}

} // namespace
} // namespace pix

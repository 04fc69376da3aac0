/*
 * Feeds hand-written XMP packets to xmpForSave and compares the whole result with the exact text
 * expected, so a stray change to spacing, escapes or attribute order fails as surely as a property
 * wrongly kept. The second argument says whether the place a picture was taken may stay. Most
 * packets are one rdf:Description wrapped by test::xmpPacket, with description() joining the
 * namespaces and properties of the table cases. A packet that is refused gives a result that tests
 * false.
 */
#include "image/hidden_pictures.h"
#include "image/xmp_packet.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

using test::xmpPacket;

// The start tag is left open after rdf:about, so inside has to supply the rest of it: first any
// attributes, each with a leading space, then the ">" and the child elements. Passing only child
// elements would give broken XML.
std::string description(const std::string& namespaces, const std::string& inside) {
    return "<rdf:Description " + namespaces + " rdf:about=\"\"" + inside + "</rdf:Description>";
}

TEST(XmpForSave, APacketWithNothingToLeaveOutComesBackAsItWas) {
    // Full of spellings that parsing and writing out again would tend to change: indentation,
    // &quot; and &#xA; in an attribute, an empty rdf:li, a default namespace declared on an inner
    // element.
    const std::string packet = xmpPacket(
        "\n <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" xmp:Rating=\"5\" "
        "xmp:Label=\"&quot;red&quot; &amp; &lt;blue&gt;&#xA;\">\n"
        "  <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Cats &amp; dogs &lt;3</rdf:li>"
        "</rdf:Alt></dc:title>\n"
        "  <dc:subject><rdf:Bag><rdf:li>晴れ</rdf:li><rdf:li/></rdf:Bag></dc:subject>\n"
        "  <xmp:Identifier xmlns=\"http://example.com/ns/\"><Part>one</Part></xmp:Identifier>\n"
        " </rdf:Description>\n");
    // Nothing here tells a place, so both settings must give the same bytes.
    EXPECT_EQ(xmpForSave(packet, true), packet);
    EXPECT_EQ(xmpForSave(packet, false), packet);
}

// Each left-out property under a prefix of its own: the namespace URI decides.
TEST(XmpForSave, LeavesOutPicturesAndTheDescriptionsOfWhatASaveDrops) {
    // Some namespaces go whole, such as the depth map's. Elsewhere single properties go:
    // t:Thumbnails is dropped while t:Rating stays, and cam:SpecialTypeID outlives the MicroVideo
    // and MotionPhoto attributes beside it. Orientation is not dropped but rewritten, from 6 to 1.
    const struct {
        const char* place;
        std::string namespaces, inside, kept; // kept: from after rdf:about to the end
    } cases[] = {
        {"thumbnail",
         "xmlns:t=\"http://ns.adobe.com/xap/1.0/\" xmlns:g=\"http://ns.adobe.com/xap/1.0/g/img/\"",
         " t:Rating=\"3\"><t:Thumbnails><rdf:Alt><rdf:li rdf:parseType=\"Resource\">"
         "<g:image>/9j/4AAQ</g:image></rdf:li></rdf:Alt></t:Thumbnails>",
         " t:Rating=\"3\"/>"},
        {"portrait", "xmlns:p=\"http://ns.google.com/photos/1.0/image/\"",
         " p:Mime=\"image/jpeg\" p:Data=\"/9j/4AAQ\"><p:Extra>x</p:Extra>", "/>"},
        {"depth", "xmlns:d=\"http://ns.google.com/photos/1.0/depthmap/\"",
         " d:Format=\"RangeInverse\"><d:Data>/9j/4AAQ</d:Data>", "/>"},
        {"container",
         "xmlns:c=\"http://ns.google.com/photos/1.0/container/\" "
         "xmlns:i=\"http://ns.google.com/photos/1.0/container/item/\"",
         " i:Mime=\"image/jpeg\"><c:Directory><rdf:Seq><rdf:li rdf:parseType=\"Resource\">"
         "<c:Item i:Semantic=\"MotionPhoto\" i:Length=\"100\"/></rdf:li></rdf:Seq></c:Directory>",
         "/>"},
        {"motion photo", "xmlns:cam=\"http://ns.google.com/photos/1.0/camera/\"",
         " cam:MicroVideo=\"1\" cam:MicroVideoOffset=\"100\" cam:MotionPhoto=\"1\" "
         "cam:MotionPhotoPresentationTimestampUs=\"0\" cam:SpecialTypeID=\"portrait\">",
         " cam:SpecialTypeID=\"portrait\"/>"},
        {"gain map", "xmlns:h=\"http://ns.adobe.com/hdr-gain-map/1.0/\"",
         " h:Version=\"1.0\"><h:GainMapMax>2</h:GainMapMax>", "/>"},
        {"extended packet", "xmlns:n=\"http://ns.adobe.com/xmp/note/\"",
         " n:HasExtendedXMP=\"0123456789ABCDEF0123456789ABCDEF\">", "/>"},
        {"another namespace under a known prefix",
         "xmlns:GImage=\"http://example.com/not-a-picture/\"", " GImage:Data=\"kept\">",
         " GImage:Data=\"kept\"/>"},
        {"orientation", "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"",
         "><tiff:Orientation>6</tiff:Orientation>",
         "><tiff:Orientation>1</tiff:Orientation></rdf:Description>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // Not built with description(), because an element that loses its last child is expected
        // to close itself with "/>", so kept brings its own ending. The namespace declarations
        // stay, even those no property uses any more.
        const std::string wanted = "<rdf:Description " + c.namespaces + " rdf:about=\"\"" + c.kept;
        EXPECT_EQ(xmpForSave(xmpPacket(description(c.namespaces, c.inside)), true),
                  xmpPacket(wanted));
    }
}

TEST(XmpForSave, WithoutLocationLeavesOutThePlaceAndKeepsTheRest) {
    // The exif and photoshop namespaces hold places beside other facts, so ExposureTime and Credit
    // must survive where GPSLatitude and City go.
    const std::string namespaces = "xmlns:e=\"http://ns.adobe.com/exif/1.0/\" "
                                   "xmlns:ps=\"http://ns.adobe.com/photoshop/1.0/\" "
                                   "xmlns:core=\"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/\" "
                                   "xmlns:ext=\"http://iptc.org/std/Iptc4xmpExt/2008-02-29/\"";
    // Places are written both as attributes and as child elements, since XMP allows either form.
    const std::string placed = xmpPacket(description(
        namespaces,
        " e:GPSLatitude=\"35,39.5N\" e:GPSAltitude=\"10/1\" e:ExposureTime=\"1/60\" "
        "ps:City=\"Kyoto\" ps:State=\"Kyoto\" ps:Country=\"Japan\" ps:Credit=\"someone\" "
        "core:Location=\"Gion\" core:CountryCode=\"JP\"><ext:LocationCreated><rdf:Bag/>"
        "</ext:LocationCreated><ext:LocationShown><rdf:Bag/></ext:LocationShown>"));
    // With location allowed the packet comes back untouched, which shows that the losses below
    // come from the flag alone.
    EXPECT_EQ(xmpForSave(placed, true), placed);
    EXPECT_EQ(xmpForSave(placed, false),
              xmpPacket("<rdf:Description " + namespaces +
                        " rdf:about=\"\" e:ExposureTime=\"1/60\" ps:Credit=\"someone\"/>"));
}

// What cannot be read cannot be cleaned: the packet is not written at all.
TEST(XmpForSave, APacketThatIsNotWellFormedXmlIsRefused) {
    // Entities defined by the packet itself: &b; stands for four &a; of ten letters each, 40 in
    // all. Even so small an expansion is to be refused.
    const std::string laughs =
        "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">&b;</x:xmpmeta>";
    // In order: nothing at all, a root never closed, prefixes never declared, the entities above,
    // a second element after the root, and a control character XML 1.0 does not allow.
    for (const std::string& packet :
         {std::string(), std::string("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"),
          std::string("<x:xmpmeta><GImage:Data>/9j/</GImage:Data></x:xmpmeta>"), laughs,
          xmpPacket("") + "<rdf:Description/>", std::string("<a>\x01</a>")}) {
        SCOPED_TRACE(packet);
        EXPECT_FALSE(xmpForSave(packet, true));
    }
}

} // namespace
} // namespace pix

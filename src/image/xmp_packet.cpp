/*
 * Rewrites an XMP packet by letting expat parse it and writing each event out again, so that an
 * unwanted property disappears along with its contents. The callbacks share the state of one
 * CleanCopy: namespace declarations arrive ahead of their element and wait for its start, a start
 * tag stays open until its content or its end shows how to finish it, and a skip depth silences
 * the output inside a dropped element. The text counts only if the whole parse succeeds.
 */
#include "image/xmp_packet.h"

#include <expat.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace pix {

namespace {

// Expat hands a name over as URI, local part and prefix joined by this byte, which no XML
// text may hold.
constexpr char kSeparator = '\x01';

// Views into the string given to splitName, so a Name must not outlive the callback that received
// it.
struct Name {
    std::string_view uri, local, prefix;
};

// "uri\x01Orientation\x01tiff" gives all three parts. A name under a default namespace has one
// separator and no prefix, and a name in no namespace has none and is local alone.
Name splitName(std::string_view name) {
    const std::size_t first = name.find(kSeparator);
    if (first == std::string_view::npos)
        return {{}, name, {}};
    const std::string_view rest = name.substr(first + 1);
    const std::size_t second = rest.find(kSeparator);
    return {name.substr(0, first), rest.substr(0, second),
            second == std::string_view::npos ? std::string_view() : rest.substr(second + 1)};
}

// Properties left out: the name local, or every name that starts with it when startsWith
// (every name of the namespace when local is empty).
struct LeftOut {
    std::string_view uri, local;
    bool startsWith = false;

    // The prefix is not compared. With startsWith, "GPS" takes GPSLatitude too; without it,
    // "Country" does not take CountryCode.
    bool matches(const Name& name) const {
        return name.uri == uri &&
               (startsWith ? name.local.starts_with(local) : name.local == local);
    }
};

// Dropped from every packet, whether or not the location is kept.
constexpr LeftOut kPictures[] = {
    {"http://ns.adobe.com/xap/1.0/", "Thumbnails"},
    {"http://ns.adobe.com/xap/1.0/g/img/", "", true},        // a thumbnail's own fields
    {"http://ns.google.com/photos/1.0/image/", "", true},    // the portrait original
    {"http://ns.google.com/photos/1.0/depthmap/", "", true}, // the depth image
    {"http://ns.google.com/photos/1.0/container/", "", true},
    {"http://ns.google.com/photos/1.0/container/item/", "", true},
    {"http://ns.google.com/photos/1.0/camera/", "MicroVideo", true},
    {"http://ns.google.com/photos/1.0/camera/", "MotionPhoto", true},
    {"http://ns.adobe.com/hdr-gain-map/1.0/", "", true},
    {"http://ns.adobe.com/xmp/note/", "HasExtendedXMP"},
};

constexpr LeftOut kLocation[] = {
    {"http://ns.adobe.com/exif/1.0/", "GPS", true},
    {"http://ns.adobe.com/photoshop/1.0/", "City"},
    {"http://ns.adobe.com/photoshop/1.0/", "State"},
    {"http://ns.adobe.com/photoshop/1.0/", "Country"},
    {"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/", "Location"},
    {"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/", "CountryCode"},
    {"http://iptc.org/std/Iptc4xmpExt/2008-02-29/", "LocationCreated"},
    {"http://iptc.org/std/Iptc4xmpExt/2008-02-29/", "LocationShown"},
};

// Unlike the tables above, this property stays; its value is replaced, in attribute and element
// form alike.
constexpr LeftOut kOrientation{"http://ns.adobe.com/tiff/1.0/", "Orientation"};

void appendName(std::string& out, const Name& name) {
    if (!name.prefix.empty()) {
        out += name.prefix;
        out += ':';
    }
    out += name.local;
}

// Expat hands over text with its entities already resolved, so markup characters must be escaped
// again. Line breaks and tabs in an attribute are written as references because a parser would
// turn the bare characters into spaces; a bare carriage return would become a newline even in
// element text.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\r':
            out += "&#xD;";
            break;
        case '\n':
            out += attribute ? "&#xA;" : "\n";
            break;
        case '\t':
            out += attribute ? "&#x9;" : "\t";
            break;
        default:
            out += c;
        }
    }
}

// Writes the packet again as expat reads it, element by element, leaving out what is left out
// with everything inside it. Comments and the whitespace around the root are not kept.
class CleanCopy {
  public:
    explicit CleanCopy(bool keepLocation) : keepLocation_(keepLocation) {}

    // Good for one packet: the result is moved out, and the counters are not reset.
    std::optional<std::string> run(std::string_view packet) {
        // XML_Parse takes its length as an int.
        if (packet.size() > INT_MAX)
            return std::nullopt;
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
            XML_ParserCreateNS(nullptr, kSeparator), XML_ParserFree);
        if (!parser)
            return std::nullopt;
        parser_ = parser.get();
        // Without this, names would come without their prefix and could not be written back as
        // they were.
        XML_SetReturnNSTriplet(parser_, 1);
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, start, end);
        XML_SetCharacterDataHandler(parser_, text);
        XML_SetProcessingInstructionHandler(parser_, instruction);
        XML_SetNamespaceDeclHandler(parser_, declaration, nullptr);
        // XMP has no document type; one could only bring entities to expand.
        XML_SetStartDoctypeDeclHandler(parser_, refuse);
        // XML_TRUE marks this as the last input, so a packet cut short fails too. On failure the
        // part already in out_ is discarded.
        if (XML_Parse(parser_, packet.data(), int(packet.size()), XML_TRUE) != XML_STATUS_OK)
            return std::nullopt;
        return std::move(out_);
    }

  private:
    static CleanCopy& of(void* self) { return *static_cast<CleanCopy*>(self); }

    // An element is written <name/> until something goes inside it.
    void closeStartTag() {
        // Whatever writes inside an element calls this first; the exchange makes sure the '>' is
        // written once.
        if (std::exchange(startTagOpen_, false))
            out_ += '>';
    }

    // Asked for elements and attributes alike, as XMP may write a simple property in either form.
    bool leftOut(const Name& name) const {
        for (const LeftOut& rule : kPictures)
            if (rule.matches(name))
                return true;
        if (!keepLocation_)
            for (const LeftOut& rule : kLocation)
                if (rule.matches(name))
                    return true;
        return false;
    }

    static void XMLCALL start(void* self, const XML_Char* element, const XML_Char** attributes) {
        CleanCopy& copy = of(self);
        std::string& out = copy.out_;
        const Name name = splitName(element);
        // Inside a dropped element each nested start adds one and each end takes one off, so three
        // nested levels count 1, 2, 3 and back to 0, where writing resumes.
        if (copy.skipped_ > 0 || copy.leftOut(name)) {
            ++copy.skipped_;
            // The dropped element's own declarations were collected before it was known to be
            // dropped; left here, they would be written on the next kept element.
            copy.declarations_.clear();
            return;
        }
        copy.closeStartTag();
        // Expat does not report whitespace outside the root as text, so the line break after a
        // leading processing instruction is put back here.
        if (copy.depth_ == 0 && !out.empty())
            out += '\n';
        out += '<';
        appendName(out, name);
        // Declarations stay on the element that made them, which keeps the copied prefixes bound
        // to the same URIs.
        for (const auto& [prefix, uri] : copy.declarations_) {
            out += prefix.empty() ? " xmlns" : " xmlns:" + prefix;
            out += "=\"";
            appendEscaped(out, uri, true);
            out += '"';
        }
        copy.declarations_.clear();
        // Expat passes names and values in turn, ended by a null name.
        for (const XML_Char** at = attributes; at[0]; at += 2) {
            const Name attribute = splitName(at[0]);
            if (copy.leftOut(attribute))
                continue;
            out += ' ';
            appendName(out, attribute);
            out += "=\"";
            appendEscaped(out, kOrientation.matches(attribute) ? "1" : at[1], true);
            out += '"';
        }
        copy.startTagOpen_ = true;
        // The value is written right at the start and the element's own text is then ignored, so
        // even an empty Orientation element comes out holding 1.
        copy.orientation_ = kOrientation.matches(name);
        if (copy.orientation_) {
            copy.closeStartTag();
            out += '1';
        }
        ++copy.depth_;
    }

    static void XMLCALL end(void* self, const XML_Char* element) {
        CleanCopy& copy = of(self);
        // The end of the dropped element itself also lands here, as its start tag was never
        // written.
        if (copy.skipped_ > 0) {
            --copy.skipped_;
            return;
        }
        copy.orientation_ = false;
        --copy.depth_;
        // A tag still open has had nothing written inside it, perhaps because all its children
        // were dropped, and is closed in the short form.
        if (std::exchange(copy.startTagOpen_, false)) {
            copy.out_ += "/>";
            return;
        }
        copy.out_ += "</";
        appendName(copy.out_, splitName(element));
        copy.out_ += '>';
    }

    // Expat may deliver one run of text in several calls, and each is simply appended. A CDATA
    // section arrives as ordinary text and is written escaped.
    static void XMLCALL text(void* self, const XML_Char* characters, int length) {
        CleanCopy& copy = of(self);
        if (copy.skipped_ > 0 || copy.orientation_)
            return;
        copy.closeStartTag();
        appendEscaped(copy.out_, std::string_view(characters, std::size_t(length)), false);
    }

    // Keeps instructions such as the xpacket wrapper around the root. Their data is copied
    // unescaped, since XML has no escapes there. The XML declaration does not come through here
    // and is not kept.
    static void XMLCALL instruction(void* self, const XML_Char* target, const XML_Char* data) {
        CleanCopy& copy = of(self);
        if (copy.skipped_ > 0)
            return;
        copy.closeStartTag();
        if (copy.depth_ == 0 && !copy.out_.empty())
            copy.out_ += '\n';
        copy.out_ += "<?";
        copy.out_ += target;
        if (*data) {
            copy.out_ += ' ';
            copy.out_ += data;
        }
        copy.out_ += "?>";
    }

    // Called before the start of the element that carries the declaration. A null prefix means the
    // default namespace, and a null URI removes it, which is written as an empty xmlns.
    static void XMLCALL declaration(void* self, const XML_Char* prefix, const XML_Char* uri) {
        CleanCopy& copy = of(self);
        if (copy.skipped_ == 0)
            copy.declarations_.emplace_back(prefix ? prefix : "", uri ? uri : "");
    }

    static void XMLCALL refuse(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        // Stopping for good makes XML_Parse report an error, so run returns nothing.
        XML_StopParser(of(self).parser_, XML_FALSE);
    }

    const bool keepLocation_;
    // Borrowed from the owner in run, and valid only while that call lasts.
    XML_Parser parser_ = nullptr;
    std::string out_;
    // Kept elements now open; 0 means outside the root.
    int depth_ = 0;
    int skipped_ = 0;           // how deep inside a left-out element the parser is
    bool startTagOpen_ = false; // the last start tag still lacks its '>'
    bool orientation_ = false;  // inside tiff:Orientation, whose text is written as 1
    std::vector<std::pair<std::string, std::string>> declarations_; // for the next element
};

} // namespace

std::optional<std::string> xmpForSave(std::string_view packet, bool keepLocation) {
    return CleanCopy(keepLocation).run(packet);
}

} // namespace pix

/*
 * Turns a journal record into one line of text and back. formatRecord escapes the optional values
 * and joins key=value fields with tabs; parseRecord splits at the tabs, undoes the escaping and
 * collects the fields by key before filling a record, so their order is free and unknown keys are
 * ignored. Both sides must agree on the keys, the event names and the size@time form of a stamp.
 */
#include "batch/journal_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

namespace pix::batch {

namespace {

// Indexed by the number of a JournalEvent when writing and searched for it when reading, so the
// names must stand in the enum's order.
constexpr std::array<std::string_view, 8> kEventNames = {
    "run-started", "queued", "started", "done", "skipped", "failed", "stopped", "run-ended"};

std::string escaped(std::string_view value) {
    std::string text;
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they stay as they are, so UTF-8 paths remain readable.
        const auto byte = static_cast<unsigned char>(c);
        // '%' is escaped too, as %25, so that a path holding the text "%09" does not come back
        // with a tab in it.
        if (byte < 0x20 || byte == 0x7f || c == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            text += code;
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<std::string> unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            text += value[i];
            continue;
        }
        unsigned byte = 0;
        // Both digits must be there and be hexadecimal: "%09" gives byte 9, while "%4" at the end
        // and "%4G" refuse the whole value.
        if (i + 2 >= value.size() ||
            std::from_chars(value.data() + i + 1, value.data() + i + 3, byte, 16).ptr !=
                value.data() + i + 3)
            return std::nullopt;
        text += char(byte);
        i += 2;
    }
    return text;
}

template <typename Number> std::optional<Number> number(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" and an empty text give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string journalTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
    const long nanoseconds = long((now - seconds) / std::chrono::nanoseconds(1));
    const std::time_t whole = std::time_t(seconds.count());
    std::tm utc{};
    ::gmtime_r(&whole, &utc);
    char text[48];
    // Fixed widths and zero padding make text order the same as time order; without the padding, 5
    // nanoseconds would sort after 10.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%09ldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, nanoseconds);
    return text;
}

std::string formatRecord(const JournalRecord& r) {
    std::string line = "time=" + r.time + "\tevent=" + std::string(kEventNames[int(r.event)]);
    const auto field = [&](std::string_view key, std::string_view value) {
        // An empty value is left out and reads back as empty, since parseRecord takes a missing
        // key for an empty text.
        if (!value.empty())
            line += "\t" + std::string(key) + "=" + escaped(value);
    };
    const auto stamp = [&](std::string_view key, const FileStamp& s) {
        // A negative size marks a stamp that was never taken, so no field is written and the
        // default comes back.
        if (s.size >= 0)
            field(key, std::to_string(s.size) + "@" + std::to_string(s.time));
    };
    field("input", r.input);
    stamp("input-stamp", r.inputStamp);
    field("hash", r.hash);
    field("recipe", r.recipe);
    field("output", r.output);
    stamp("output-stamp", r.outputStamp);
    field("reason", r.reason);
    field("host", r.host);
    if (r.pid > 0)
        field("pid", std::to_string(r.pid));
    return line + "\n";
}

std::optional<JournalRecord> parseRecord(std::string_view line) {
    std::map<std::string, std::string, std::less<>> fields;
    while (!line.empty()) {
        const std::size_t tab = line.find('\t');
        const std::string_view field = line.substr(0, tab);
        // Only the first '=' divides key from value, so a path may contain more of them.
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::optional<std::string> value = unescaped(field.substr(equals + 1));
        if (!value)
            return std::nullopt;
        fields[std::string(field.substr(0, equals))] = *value;
        line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
    }
    JournalRecord record;
    const auto event = std::find(kEventNames.begin(), kEventNames.end(), fields["event"]);
    if (fields["time"].empty() || event == kEventNames.end())
        return std::nullopt;
    record.time = fields["time"];
    record.event = JournalEvent(event - kEventNames.begin());
    const auto stamp = [&](const std::string& text, FileStamp& into) {
        // No stamp at all is fine and keeps the default, but a malformed one rejects the line.
        if (text.empty())
            return true;
        const std::size_t at = text.find('@');
        const auto size = number<std::int64_t>(text.substr(0, at));
        const auto time =
            at == std::string::npos ? std::nullopt : number<std::int64_t>(text.substr(at + 1));
        if (!size || !time)
            return false;
        into = {*size, *time};
        return true;
    };
    if (!stamp(fields["input-stamp"], record.inputStamp) ||
        !stamp(fields["output-stamp"], record.outputStamp))
        return std::nullopt;
    record.input = fields["input"];
    record.hash = fields["hash"];
    record.recipe = fields["recipe"];
    record.output = fields["output"];
    record.reason = fields["reason"];
    record.host = fields["host"];
    // Unlike a bad stamp, a missing or malformed pid does not reject the line; it becomes 0, the
    // value for not known.
    record.pid = number<long>(fields["pid"]).value_or(0);
    return record;
}

} // namespace pix::batch

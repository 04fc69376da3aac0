#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pix::batch {

// What happened to one input in one run, or to the run itself.
enum class JournalEvent {
    RunStarted, // the run began; host and pid say where
    Queued,     // the input is in the run's list
    Started,    // the input's output is being made
    Done,       // the output is in place
    Skipped,    // --skip-existing passed over it; a recipe is given when the journal proved it
    Failed,     // reason says why
    Stopped,    // abandoned by a stop signal
    RunEnded,   // the run ended with the exit status in reason
};

// A file's size and modification time (nanoseconds since the epoch).
struct FileStamp {
    std::int64_t size = -1, time = 0;

    bool operator==(const FileStamp&) const = default;
};

struct JournalRecord {
    std::string time; // UTC, "2027-01-02T00:10:51.123456789Z": ordered as text
    JournalEvent event = JournalEvent::Queued;
    std::string input, output; // absolute paths
    FileStamp inputStamp, outputStamp;
    std::string hash; // of the input's content, when asked for
    std::string recipe;
    std::string reason;
    std::string host; // RunStarted only
    long pid = 0;     // RunStarted only
};

// The time now in the form of JournalRecord::time.
std::string journalTime();

// One line of the journal, ending in '\n': tab-separated key=value fields, each value with
// '%', tabs, line ends and other control characters written as %XX, so any path fits.
std::string formatRecord(const JournalRecord& record);

// The record of one line (without its '\n'); nullopt for a line of another kind.
std::optional<JournalRecord> parseRecord(std::string_view line);

} // namespace pix::batch

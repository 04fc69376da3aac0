#pragma once

#include "batch/journal_record.h"

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pix::batch {

// The size and modification time of the file at path (followed through links), if it is there.
std::optional<FileStamp> stampOf(const std::string& path);

// One run's own journal, DIR/.pixmoira-batch/<host>-<pid>-<time>.journal: one file per run,
// so that runs on many machines sharing DIR never write the same file.
class JournalFile {
  public:
    // Makes the folder and the file. Throws pix::Error when either cannot be made.
    explicit JournalFile(const std::string& outDir);
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Whether append waits until the records are on the disk, or leaves them to the next
    // append that does (or to the system): a record the next run can do without.
    enum class Flush { Now, Later };

    // Appends the records in one write, so that a record is either whole in the file or
    // missing. Safe from several threads. Throws pix::Error naming the journal when the write
    // fails.
    void append(std::span<const JournalRecord> records, Flush flush = Flush::Now);

  private:
    std::mutex mutex_;
    std::string path_;
    int fd_ = -1;
};

struct RunJournal {
    std::string name;                   // the file's name
    std::vector<JournalRecord> records; // in the order written
};

// Every journal below outDir; a last line without its line end (a write cut short) is left
// out. Empty when there is none. Throws pix::Error when a journal cannot be read.
std::vector<RunJournal> readJournals(const std::string& outDir);

} // namespace pix::batch

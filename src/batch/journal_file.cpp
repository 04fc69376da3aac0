/*
 * Journals are stored as lines of text, one file for each run, in a folder inside the output
 * folder. JournalFile opens the run's own file and appends records to it from several threads,
 * while readJournals loads every journal found there. Both sides rely on a record being one line
 * ended by a newline.
 */
#include "batch/journal_file.h"

#include "base/error.h"
#include "io/host_identity.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace pix::batch {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = ".pixmoira-batch";
constexpr std::string_view kExtension = ".journal";

std::string journalFolder(const std::string& outDir) {
    return (fs::path(outDir) / kFolder).string();
}

// Host, process and start time together keep runs that share an output folder in separate files.
// Characters of the host name that might not suit a file name become '_'.
std::string ownName() {
    std::string host = hostName();
    std::replace_if(
        host.begin(), host.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-'; },
        '_');
    // "2027-01-02T00:10:51.1...Z" becomes "20270102T001051".
    std::string time = journalTime().substr(0, 19);
    std::erase(time, '-');
    std::erase(time, ':');
    return host + "-" + std::to_string(::getpid()) + "-" + time + std::string(kExtension);
}

} // namespace

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // Seconds and nanoseconds are joined in one number: 2 s and 5 ns give 2000000005.
    return FileStamp{std::int64_t(info.st_size),
                     std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

JournalFile::JournalFile(const std::string& outDir) {
    const std::string folder = journalFolder(outDir);
    std::error_code error;
    // The error is not looked at here: without the folder the open below fails, and its errno
    // makes the message.
    fs::create_directories(folder, error);
    path_ = (fs::path(folder) / ownName()).string();
    // O_APPEND puts each write at the end of the file, and a file already there is continued, not
    // emptied.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw Error("処理の記録 " + path_ + " を作れません: " + std::strerror(errno));
}

JournalFile::~JournalFile() {
    ::close(fd_);
}

void JournalFile::append(std::span<const JournalRecord> records, Flush flush) {
    std::string text;
    for (const JournalRecord& record : records)
        text += formatRecord(record);
    {
        // Held until the whole text is written, so that records of two workers cannot mix even
        // when a write is cut into parts.
        std::lock_guard lock(mutex_);
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t written = ::write(fd_, text.data() + done, text.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw Error("処理の記録 " + path_ + " に書き込めません: " + std::strerror(errno));
            // A write may take only part: after 60 of 100 bytes, the next pass sends the remaining
            // 40.
            done += std::size_t(written);
        }
    }
    // Outside the lock, so that workers flushing at once share the disk's one flush.
    if (flush == Flush::Now && ::fdatasync(fd_) != 0)
        throw Error("処理の記録 " + path_ + " に書き込めません: " + std::strerror(errno));
}

std::vector<RunJournal> readJournals(const std::string& outDir) {
    std::vector<RunJournal> journals;
    std::error_code error;
    for (fs::directory_iterator entry(journalFolder(outDir), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.ends_with(kExtension))
            continue;
        std::ifstream file(entry->path(), std::ios::binary);
        // An unreadable journal ends the reading, rather than being left out without a word.
        if (!file)
            throw Error("処理の記録 " + entry->path().string() + " を読めません");
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        RunJournal journal{name, {}};
        // Text after the last newline, such as a record cut short by a crash, is not read:
        // "A\nB\nC" yields A and B. Lines that parseRecord cannot read are passed over.
        for (std::size_t at = 0, lineEnd = text.find('\n'); lineEnd != std::string::npos;
             at = lineEnd + 1, lineEnd = text.find('\n', at))
            if (std::optional<JournalRecord> record =
                    parseRecord(std::string_view(text).substr(at, lineEnd - at)))
                journal.records.push_back(std::move(*record));
        journals.push_back(std::move(journal));
    }
    // A folder that is not there means no earlier runs, and the result is empty.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory)
        throw Error("処理の記録のフォルダ " + journalFolder(outDir) +
                    " を読めません: " + error.message());
    // Names start with the host, so this order is stable but not by time; callers wanting the
    // latest record must compare record times.
    std::sort(journals.begin(), journals.end(),
              [](const RunJournal& a, const RunJournal& b) { return a.name < b.name; });
    return journals;
}

} // namespace pix::batch

#include "batch/folder_journal.h"

#include "batch/content_hash.h"
#include "batch/recipe.h"
#include "io/host_identity.h"

#include <filesystem>
#include <unistd.h>

namespace pix::batch {

namespace {

namespace fs = std::filesystem;

bool outputIsNewer(const FileJob& job) {
    const std::optional<FileStamp> output = stampOf(job.output), input = stampOf(job.input);
    return output && input && output->time > input->time;
}

} // namespace

std::string journalPath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return (error ? fs::path(path) : absolute).lexically_normal().string();
}

FolderJournal::FolderJournal(const BatchOptions& options)
    : recipe_(recipeText(options)), hash_(options.folder.hashInputs), file_(options.folder.outDir) {
    if (!options.folder.skipExisting)
        return;
    for (const RunJournal& journal : readJournals(options.folder.outDir)) {
        for (const JournalRecord& record : journal.records) {
            const bool proves = record.event == JournalEvent::Done ||
                                (record.event == JournalEvent::Skipped && !record.recipe.empty());
            const bool attempt = record.event != JournalEvent::Queued &&
                                 record.event != JournalEvent::RunStarted &&
                                 record.event != JournalEvent::RunEnded &&
                                 (record.event != JournalEvent::Skipped || proves);
            if (!attempt)
                continue;
            Knowledge& knowledge = earlier_[record.input];
            knowledge.known = true;
            if (proves && (!knowledge.proof || knowledge.proof->time < record.time))
                knowledge.proof = record;
        }
    }
}

InputIdentity FolderJournal::identify(const FileJob& job) const {
    InputIdentity identity{stampOf(job.input), {}};
    if (hash_ && identity.stamp) {
        try {
            identity.hash = contentHash(job.input);
        } catch (const Error&) {
            // The run itself then says why the input cannot be read.
        }
    }
    return identity;
}

FolderJournal::Made FolderJournal::alreadyMade(const FileJob& job,
                                               const InputIdentity& input) const {
    const auto found = earlier_.find(journalPath(job.input));
    if (found == earlier_.end() || !found->second.known)
        return outputIsNewer(job) ? Made::ByTime : Made::No;
    const std::optional<JournalRecord>& proof = found->second.proof;
    if (!proof || !input.stamp || proof->recipe != recipe_ ||
        proof->output != journalPath(job.output))
        return Made::No;
    // An output made before hashes were asked for is judged by the input's size and time.
    const bool sameInput = !input.hash.empty() && !proof->hash.empty()
                               ? proof->hash == input.hash
                               : proof->inputStamp == *input.stamp;
    const std::optional<FileStamp> output = stampOf(job.output);
    return sameInput && output && *output == proof->outputStamp ? Made::ByRecipe : Made::No;
}

JournalRecord FolderJournal::recordOf(JournalEvent event, const FileJob& job,
                                      const InputIdentity& input) const {
    JournalRecord record;
    record.time = journalTime();
    record.event = event;
    record.input = journalPath(job.input);
    record.output = journalPath(job.output);
    if (input.stamp)
        record.inputStamp = *input.stamp;
    record.hash = input.hash;
    record.recipe = recipe_;
    return record;
}

void FolderJournal::begin(const std::vector<FileJob>& jobs) {
    std::vector<JournalRecord> records(1);
    records[0].time = journalTime();
    records[0].event = JournalEvent::RunStarted;
    records[0].recipe = recipe_;
    records[0].host = hostName();
    records[0].pid = long(::getpid());
    for (const FileJob& job : jobs) {
        JournalRecord queued;
        queued.time = records[0].time;
        queued.event = JournalEvent::Queued;
        queued.input = journalPath(job.input);
        queued.output = journalPath(job.output);
        records.push_back(std::move(queued));
    }
    file_.append(records);
}

void FolderJournal::record(JournalEvent event, const FileJob& job, const InputIdentity& input,
                           const std::string& reason) {
    JournalRecord record = recordOf(event, job, input);
    record.reason = reason;
    if (event == JournalEvent::Done)
        record.outputStamp = stampOf(job.output).value_or(FileStamp{});
    // A start must be on the disk before the output is renamed into place, or a crash could
    // leave a new output the journals know nothing of. An end lost with a crash only makes the
    // next run do the file again; the next start or the run's end flushes it.
    file_.append({&record, 1}, event == JournalEvent::Started ? JournalFile::Flush::Now
                                                              : JournalFile::Flush::Later);
}

void FolderJournal::skipped(const FileJob& job, const InputIdentity& input, Made how) {
    JournalRecord record = recordOf(JournalEvent::Skipped, job, input);
    if (how == Made::ByRecipe) {
        record.outputStamp = stampOf(job.output).value_or(FileStamp{});
        // Proved by size and time, the output is still the one made from the hashed content.
        if (record.hash.empty())
            record.hash = earlier_.at(journalPath(job.input)).proof->hash;
    } else {
        record.recipe.clear(); // the output's own recipe is not known
    }
    // Lost, it leaves the record that proved the output, or the older rule, to prove it again.
    file_.append({&record, 1}, JournalFile::Flush::Later);
}

void FolderJournal::end(int status) noexcept {
    JournalRecord record;
    record.time = journalTime();
    record.event = JournalEvent::RunEnded;
    record.reason = std::to_string(status);
    try {
        file_.append({&record, 1});
    } catch (const Error&) {
        // The run has already said what went wrong with its journal.
    }
}

} // namespace pix::batch

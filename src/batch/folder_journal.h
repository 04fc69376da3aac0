#pragma once

#include "batch/batch_options.h"
#include "batch/input_list.h"
#include "batch/journal_file.h"

#include <map>
#include <string>
#include <vector>

namespace pix::batch {

// What a job's input is at the time it runs.
struct InputIdentity {
    std::optional<FileStamp> stamp; // none when the input cannot be seen
    std::string hash;               // with --hash
};

// The path by which journals know a file: absolute, "." and ".." worked out.
std::string journalPath(const std::string& path);

// The journal a many-input run writes into its output folder, and what the journals of earlier
// runs there say about its inputs.
class FolderJournal {
  public:
    // Reads the earlier journals when --skip-existing asks for them, then starts this run's
    // own. Throws pix::Error when either cannot be done.
    explicit FolderJournal(const BatchOptions& options);

    InputIdentity identify(const FileJob& job) const;

    enum class Made { No, ByRecipe, ByTime };
    // Whether --skip-existing may pass over the job. Where the journals know the input, only
    // when the latest output they record as made from it by this recipe, from this same input
    // (its hash when both runs took one, else its size and time), is still the file at the
    // output. Where they do not (an output
    // folder of an older version), when the output is newer than the input.
    Made alreadyMade(const FileJob& job, const InputIdentity& input) const;

    // The run's first records: who runs it and every job it has to do.
    void begin(const std::vector<FileJob>& jobs);
    // A job's event (Started, Done, Failed or Stopped); a Done one also records the output as
    // it is now. Only a start is on the disk when this returns. Throws pix::Error when the
    // journal cannot be written.
    void record(JournalEvent event, const FileJob& job, const InputIdentity& input,
                const std::string& reason = {});
    // A job passed over as alreadyMade said; only a skip proved by the recipe proves it again.
    void skipped(const FileJob& job, const InputIdentity& input, Made how);
    // The run's last record, with its exit status. Never throws.
    void end(int status) noexcept;

  private:
    struct Knowledge {
        bool known = false; // an attempt of this tool's journals, not a mere queue entry
        std::optional<JournalRecord> proof; // the latest output made or proved
    };

    JournalRecord recordOf(JournalEvent event, const FileJob& job,
                           const InputIdentity& input) const;

    std::string recipe_;
    bool hash_;
    std::map<std::string, Knowledge> earlier_; // by input path
    JournalFile file_;
};

} // namespace pix::batch

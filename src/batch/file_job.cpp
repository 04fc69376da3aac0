#include "batch/file_job.h"

#include "base/display_name.h"
#include "batch/batch_run.h"
#include "batch/picture_size.h"
#include "batch/stop_request.h"
#include "batch/strip_run.h"
#include "io/save_target.h"
#include "pages/scale.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace pix::batch {

namespace {

namespace fs = std::filesystem;

// A file whose size cannot be read runs alone; kept far from overflow when added up.
constexpr std::int64_t kUnknownNeed = std::int64_t{1} << 50;
// Strips decoded, changed and encoded at once, with the codecs' own rows, at 64 rows each.
constexpr std::int64_t kStripRowsInFlight = 8 * 64;

// When the output does not exist yet the query gives false, which lets the job go on.
bool outputIsInput(const FileJob& job) {
    std::error_code error;
    return fs::equivalent(job.input, job.output, error);
}

FileReport failure(const FileJob& job, const std::string& message) {
    // Most messages name the file already, as it is shown; the others get its name in front.
    const bool named = message.find(job.input) != std::string::npos ||
                       message.find(displayName(job.input)) != std::string::npos;
    return {FileResult::Failed, named ? message : job.input + ": " + message, 0};
}

} // namespace

std::int64_t estimatedNeed(const BatchOptions& fileOptions, const PictureSize& size) {
    // A picture 4000 wide counts 512 * 4000 * 3 = 6,144,000 bytes for its strips, whatever its
    // height, plus twice the file's bytes.
    if (runsInStrips(fileOptions))
        return 2 * size.fileBytes + kStripRowsInFlight * size.width * 3;
    std::int64_t pixels = size.width * size.height;
    if (fileOptions.widthPercent) {
        const std::int64_t width = Scaled(int(size.width), *fileOptions.widthPercent);
        const std::int64_t height = Scaled(int(size.height), *fileOptions.heightPercent);
        // The larger of the input and the scaled picture stands for all three, so shrinking does
        // not lower the estimate.
        pixels = std::max(pixels, width * height);
    }
    // Three pictures at 3 bytes a pixel: 4000×3000 gives 9 * 12,000,000 = 108,000,000 bytes
    // besides the file.
    return size.fileBytes + 3 * 3 * pixels;
}

FileReport runFileJob(const BatchOptions& options, const FileJob& job, MemoryAdmission& admission,
                      FolderJournal& journal) {
    const InputIdentity input = journal.identify(job);
    // What the run reports is what the journal says; a journal that cannot be written fails
    // the file, so that a later run makes it again.
    const auto ended = [&](FileReport report) -> FileReport {
        const JournalEvent event = report.result == FileResult::Done      ? JournalEvent::Done
                                   : report.result == FileResult::Stopped ? JournalEvent::Stopped
                                                                          : JournalEvent::Failed;
        try {
            journal.record(event, job, input, report.message);
        } catch (const Error& error) {
            return failure(job, error.what());
        }
        return report;
    };
    if (options.folder.skipExisting) {
        const FolderJournal::Made made = journal.alreadyMade(job, input);
        if (made != FolderJournal::Made::No) {
            try {
                journal.skipped(job, input, made);
            } catch (const Error& error) {
                return failure(job, error.what());
            }
            return {FileResult::Skipped, {}, 0};
        }
    }
    if (outputIsInput(job))
        return ended(failure(job, "出力 " + job.output + " が入力と同じファイルです"));
    BatchOptions fileOptions = options;
    fileOptions.input = job.input;
    fileOptions.output = job.output;
    const std::optional<PictureSize> size = probePictureSize(job.input);
    const std::optional<MemoryAdmission::Ticket> ticket =
        admission.enter(size ? estimatedNeed(fileOptions, *size) : kUnknownNeed, stopRequested);
    if (!ticket)
        return {FileResult::Stopped, {}, 0};
    try {
        journal.record(JournalEvent::Started, job, input);
        // Through the links the save itself would follow, and no others.
        makeSaveFolders(fs::path(job.output).parent_path().string());
        std::string warning = runBatch(fileOptions);
        // The warning is the person's to read; the journal records the file as done.
        FileReport report = ended({FileResult::Done, {}, size ? size->width * size->height : 0});
        if (report.result == FileResult::Done)
            report.message = std::move(warning);
        return report;
    } catch (const Stopped&) {
        return ended({FileResult::Stopped, {}, 0});
    } catch (const Error& error) {
        return ended(failure(job, error.what()));
    } catch (const std::bad_alloc&) {
        return ended(failure(job, "メモリが足りないため処理できません"));
    }
}

} // namespace pix::batch

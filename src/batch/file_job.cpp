#include "batch/file_job.h"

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

bool outputIsNewer(const FileJob& job) {
    std::error_code error;
    const fs::file_time_type output = fs::last_write_time(job.output, error);
    if (error)
        return false;
    const fs::file_time_type input = fs::last_write_time(job.input, error);
    return !error && output > input;
}

bool outputIsInput(const FileJob& job) {
    std::error_code error;
    return fs::equivalent(job.input, job.output, error);
}

FileReport failure(const FileJob& job, const std::string& message) {
    // Most messages name the file already; the others get its name in front.
    const bool named = message.find(job.input) != std::string::npos;
    return {FileResult::Failed, named ? message : job.input + ": " + message, 0};
}

} // namespace

std::int64_t estimatedNeed(const BatchOptions& fileOptions, const PictureSize& size) {
    if (runsInStrips(fileOptions))
        return 2 * size.fileBytes + kStripRowsInFlight * size.width * 3;
    std::int64_t pixels = size.width * size.height;
    if (fileOptions.widthPercent) {
        const std::int64_t width = Scaled(int(size.width), *fileOptions.widthPercent);
        const std::int64_t height = Scaled(int(size.height), *fileOptions.heightPercent);
        pixels = std::max(pixels, width * height);
    }
    return size.fileBytes + 3 * 3 * pixels;
}

FileReport runFileJob(const BatchOptions& options, const FileJob& job, MemoryAdmission& admission) {
    if (options.folder.skipExisting && outputIsNewer(job))
        return {FileResult::Skipped, {}, 0};
    if (outputIsInput(job))
        return failure(job, "出力 " + job.output + " が入力と同じファイルです");
    BatchOptions fileOptions = options;
    fileOptions.input = job.input;
    fileOptions.output = job.output;
    const std::optional<PictureSize> size = probePictureSize(job.input);
    const std::optional<MemoryAdmission::Ticket> ticket =
        admission.enter(size ? estimatedNeed(fileOptions, *size) : kUnknownNeed, stopRequested);
    if (!ticket)
        return {FileResult::Stopped, {}, 0};
    try {
        // Through the links the save itself would follow, and no others.
        makeSaveFolders(fs::path(job.output).parent_path().string());
        runBatch(fileOptions);
        return {FileResult::Done, {}, size ? size->width * size->height : 0};
    } catch (const Stopped&) {
        return {FileResult::Stopped, {}, 0};
    } catch (const Error& error) {
        return failure(job, error.what());
    } catch (const std::bad_alloc&) {
        return failure(job, "メモリが足りないため処理できません");
    }
}

} // namespace pix::batch

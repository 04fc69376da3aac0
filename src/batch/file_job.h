#pragma once

#include "batch/batch_options.h"
#include "batch/folder_journal.h"
#include "batch/input_list.h"
#include "batch/memory_admission.h"
#include "batch/picture_size.h"

#include <cstdint>
#include <string>

namespace pix::batch {

enum class FileResult { Done, Skipped, Failed, Stopped };

struct FileReport {
    FileResult result = FileResult::Failed;
    std::string message;     // why it failed, or a warning for a file done; naming the input
    std::int64_t pixels = 0; // of the input, for a file done
};

// The memory one file's run is estimated to need at most: the file's bytes and, held whole,
// three pictures (the input, an effect's result, the scaled or saved image), or, in strips,
// the strips in flight and the encoded file.
std::int64_t estimatedNeed(const BatchOptions& fileOptions, const PictureSize& size);

// Runs one file through the one-file run: skipped under --skip-existing when the journal says
// its output is already made; refused when the output is the input itself; let in by admission
// first; the output's folder made. Its start is in the journal before its output, its end
// after. options.fileThreads says how many threads the file may use. Never throws.
FileReport runFileJob(const BatchOptions& options, const FileJob& job, MemoryAdmission& admission,
                      FolderJournal& journal);

} // namespace pix::batch

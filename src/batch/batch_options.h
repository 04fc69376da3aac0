#pragma once

#include "batch/batch_effects.h"
#include "batch/folder_options.h"
#include "image/jpeg_metadata.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pix::batch {

struct BatchOptions {
    bool help = false;
    std::vector<EffectStep> effects; // in the order given
    std::optional<std::string> widthPercent, heightPercent;
    int quality = 90;
    MetadataKept metadata = MetadataKept::All; // of a JPEG input saved as JPEG
    bool strict = false;       // a damaged JPEG input fails instead of giving what could be read
    std::string input, output; // the one-input, one-output form
    FolderOptions folder;
    // Threads one file may keep busy: the one-file form overlaps decoding and encoding; in the
    // folder form each worker takes one, so --jobs N means N processors.
    int fileThreads = 2;
};

// The arguments after the program name. Throws UsageError on an unknown option, a missing or
// bad value, a wrong number of file names or an output that is neither JPEG nor BMP.
BatchOptions parseBatchArguments(std::span<const std::string_view> arguments);

// The text --help prints.
std::string batchHelp();

} // namespace pix::batch

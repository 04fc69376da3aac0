#pragma once

#include "batch/batch_options.h"

#include <optional>
#include <string>

namespace pix::batch {

// Whether the run can go a strip of rows at a time: JPEG to JPEG at the picture's own size
// through effects that each make a row from that row alone.
bool runsInStrips(const BatchOptions& options);

// Decodes and changes strips, on one thread while another encodes the ones before when
// options.fileThreads allows two, giving the same file as the whole-picture path without
// ever holding the whole picture. Nothing, with nothing written, for a picture stored turned:
// only the whole picture can stand it upright. Returns and throws as runBatch does.
std::optional<std::string> runInStrips(const BatchOptions& options);

} // namespace pix::batch

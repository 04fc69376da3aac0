#pragma once

#include "batch/batch_options.h"

namespace pix::batch {

// Runs every input of the many-input form on options.folder.jobs workers (default: the usable
// processors), each file through the one-file run, recording each attempt in the run's journal
// in the output folder. A file that fails is reported with its reason and the others go on;
// progress shows on standard error when it is a terminal; a summary ends the run. SIGINT and
// SIGTERM stop it: files being written are abandoned, no new one starts, and the inputs done
// are listed on standard output. Returns the exit status: 0, 1 when any file failed, 130 when
// stopped. Throws UsageError for a bad input list, pix::Error when the journal cannot be made.
int runFolder(const BatchOptions& options);

} // namespace pix::batch

#pragma once

#include "batch/folder_options.h"

namespace pix::batch {

// --report DIR [INPUT...]: reads every journal in DIR and prints on standard output, for the
// latest attempt of each input (of the inputs given, when there are any), whether it is done,
// failed and why, cut short (a stop signal, a lost machine) or still to do, then the totals
// and the recipes of the outputs done. Returns 0 only when every input is done, else 1. Throws
// pix::Error when DIR holds no journal or one cannot be read.
int runReport(const FolderOptions& options);

} // namespace pix::batch

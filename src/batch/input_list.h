#pragma once

#include "batch/folder_options.h"

#include <string>
#include <vector>

namespace pix::batch {

// One input and the file its result goes to.
struct FileJob {
    std::string input, output;
};

// The files to run and the inputs that cannot be run, each with its reason.
struct InputList {
    std::vector<FileJob> jobs;         // in the order of their inputs' names
    std::vector<std::string> failures; // messages naming the input
};

// The name an input keeps below the output folder: its path as given, with any leading '/'
// and ".." parts removed.
std::string relativeName(const std::string& given);

// Every input of options: a file as it is; a folder (with --recursive) by each .jpg, .jpeg
// and .bmp file below it, the output folder and links to folders left out, and each folder
// below it that cannot be read a failure. The output is outDir/relativeName, with
// the extension of --kind unless the input already has one of that kind. Two inputs that would
// write one output are failures after the first. Throws UsageError for a folder without
// --recursive.
InputList listInputs(const FolderOptions& options);

} // namespace pix::batch

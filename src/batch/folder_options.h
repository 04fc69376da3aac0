#pragma once

#include "image/picture_file.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix::batch {

// The options of the many-input form, which writes every result into outDir.
struct FolderOptions {
    std::string outDir; // empty: the one-input, one-output form
    bool recursive = false;
    std::optional<PictureFileKind> kind; // Jpeg or Bmp; none: each input's own extension
    int jobs = 0;                        // 0: as many as the process's usable processors
    bool skipExisting = false;
    bool hashInputs = false;         // --hash: journals record each input's content hash
    std::vector<std::string> inputs; // files and folders, as given
    std::string reportDir;           // --report: tell what the journals of this folder say

    bool manyInputs() const { return !outDir.empty(); }
    bool report() const { return !reportDir.empty(); }
};

// Takes argument into options when it is one of the many-input form's options, reading its
// value through value(); false for any other argument. Throws pix::Error on a bad value.
bool takeFolderOption(std::string_view argument, const std::function<std::string_view()>& value,
                      FolderOptions& options);

// Checks the options against the file names given: with --out-dir they are the inputs (at
// least one), with --report the inputs expected (any number), otherwise there must be exactly
// two and no option of the many-input form. Throws UsageError.
void checkFolderOptions(FolderOptions& options, const std::vector<std::string_view>& files);

} // namespace pix::batch

/*
 * The inputs given on the command line are expanded into a sorted list of jobs, each with its own
 * output path. Folders are walked for picture files, the names found are sorted, and each is then
 * mapped below outDir. Inputs that cannot become jobs are collected as messages, so one bad folder
 * or clash does not end the listing.
 */
#include "batch/input_list.h"

#include "batch/usage_error.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace pix::batch {

namespace {

namespace fs = std::filesystem;

std::string outputName(const FolderOptions& options, const std::string& input) {
    // With outDir "out" and --kind jpeg, "../a/b.bmp" goes to "out/a/b.jpg".
    fs::path output = fs::path(options.outDir) / relativeName(input);
    if (options.kind && kindByExtension(input) != *options.kind)
        output.replace_extension(*options.kind == PictureFileKind::Jpeg ? ".jpg" : ".bmp");
    return output.string();
}

bool isOutputFolder(const fs::path& folder, const fs::path& outDir) {
    std::error_code error;
    // Compares the folders themselves, not their spelling; an outDir that does not exist yet
    // matches nothing.
    return fs::equivalent(folder, outDir, error);
}

// The picture files below folder, skipping the output folder. A folder that cannot be read is
// a failure named by its own path; the rest are still read.
void addFolder(const FolderOptions& options, const std::string& top,
               std::vector<std::string>& inputs, std::vector<std::string>& failures) {
    std::vector<fs::path> folders{top};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        std::error_code error;
        fs::directory_iterator entry(folder, error), end;
        for (; !error && entry != end; entry.increment(error)) {
            // Kept apart from error, so that one entry whose type cannot be read does not end the
            // walk of its folder.
            std::error_code kind;
            // Links to folders are not followed, as a file manager's search does not.
            if (entry->is_directory(kind) && !entry->is_symlink(kind)) {
                // Otherwise results of earlier runs would be taken as inputs.
                if (!isOutputFolder(entry->path(), options.outDir))
                    folders.push_back(entry->path());
            } else if (entry->is_regular_file(kind) &&
                       isAcceptedPictureFile(entry->path().string())) {
                inputs.push_back(entry->path().string());
            }
        }
        if (error)
            failures.push_back(folder.string() + " の中を読めません: " + error.message());
    }
}

} // namespace

std::string relativeName(const std::string& given) {
    fs::path name;
    // "/a/../b/c.jpg" gives "b/c.jpg", and "../../x.bmp" gives "x.bmp", so the result stays below
    // the output folder.
    for (const fs::path& part : fs::path(given).lexically_normal().relative_path())
        if (part != ".." && part != "." && !part.empty())
            name /= part;
    return name.string();
}

InputList listInputs(const FolderOptions& options) {
    std::vector<std::string> inputs;
    InputList list;
    for (const std::string& given : options.inputs) {
        std::error_code error;
        if (!fs::is_directory(given, error)) {
            inputs.push_back(given); // a missing or unreadable file fails when it runs
        } else if (!options.recursive) {
            throw UsageError(given + " はフォルダです。フォルダの中まで処理するには --recursive "
                                     "を指定してください");
        } else {
            addFolder(options, given, inputs, list.failures);
        }
    }
    // The order also decides who keeps a shared output: under --kind jpeg, "a/x.bmp" sorts before
    // "a/x.jpg" and gets the job, and the second becomes a failure.
    std::sort(inputs.begin(), inputs.end());
    std::set<std::string> outputs;
    for (const std::string& input : inputs) {
        const std::string output = outputName(options, input);
        if (outputs.insert(fs::path(output).lexically_normal().string()).second)
            list.jobs.push_back({input, output});
        else
            list.failures.push_back(input + ": 出力 " + output + " は他の入力の出力と重なります");
    }
    return list;
}

} // namespace pix::batch

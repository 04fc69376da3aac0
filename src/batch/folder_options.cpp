/*
 * Command-line arguments of the many-input form become FolderOptions here in two steps.
 * takeFolderOption sees one argument at a time and cannot judge combinations, so
 * checkFolderOptions has to run once the last argument is taken. That second step also fills
 * inputs for the report and many-input forms; the two-file form leaves them empty.
 */
#include "batch/folder_options.h"

#include "base/text.h"
#include "batch/usage_error.h"

namespace pix::batch {

bool takeFolderOption(std::string_view argument, const std::function<std::string_view()>& value,
                      FolderOptions& options) {
    if (argument == "--out-dir") {
        options.outDir = value();
        // An empty name has to be refused, since manyInputs() tells the many-input form only by
        // outDir not being empty.
        if (options.outDir.empty())
            throw UsageError("--out-dir に出力先のフォルダを指定してください");
    } else if (argument == "--recursive") {
        options.recursive = true;
    } else if (argument == "--skip-existing") {
        options.skipExisting = true;
    } else if (argument == "--hash") {
        options.hashInputs = true;
    } else if (argument == "--report") {
        options.reportDir = value();
        if (options.reportDir.empty())
            throw UsageError("--report に出力先のフォルダを指定してください");
    } else if (argument == "--kind") {
        const std::string_view kind = value();
        if (kind != "jpeg" && kind != "bmp")
            throw Error("--kind は jpeg か bmp で指定してください ('" + std::string(kind) + "')");
        options.kind = kind == "jpeg" ? PictureFileKind::Jpeg : PictureFileKind::Bmp;
    } else if (argument == "--jobs") {
        const std::string_view text = value();
        const std::optional<int> jobs = parseStrictInt(text);
        // Zero is out of range because jobs == 0 stands for "not given", both here and in
        // checkFolderOptions.
        if (!jobs || *jobs < 1 || *jobs > 1024)
            throw Error("--jobs は 1～1024 の整数で指定してください ('" + std::string(text) + "')");
        options.jobs = *jobs;
    } else {
        return false;
    }
    return true;
}

void checkFolderOptions(FolderOptions& options, const std::vector<std::string_view>& files) {
    // Tested first because a report, unlike a run, accepts an empty list of files.
    if (options.report()) {
        if (options.manyInputs())
            throw UsageError("--report と --out-dir は一緒に指定できません");
        options.inputs.assign(files.begin(), files.end());
        return;
    }
    if (options.manyInputs()) {
        if (files.empty())
            throw UsageError("入力のファイルかフォルダを指定してください");
        options.inputs.assign(files.begin(), files.end());
        return;
    }
    // outDir is empty from here on, so these options would have no effect if let through.
    const bool manyInputOptionGiven = options.recursive || options.kind || options.jobs != 0 ||
                                      options.skipExisting || options.hashInputs;
    if (manyInputOptionGiven)
        throw UsageError("--recursive、--kind、--jobs、--skip-existing、--hash は --out-dir "
                         "と一緒に指定してください");
    if (files.size() != 2)
        throw UsageError("入力ファイルと出力ファイルを1つずつ指定してください");
}

} // namespace pix::batch

#include "base/error.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/folder_run.h"
#include "batch/journal_report.h"
#include "batch/usage_error.h"

#include <iostream>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace pix::batch;
    // A run holds one file's bytes at a time: the read file, then the encoded one. Taken from
    // the heap and kept there, the second reuses the first one's pages instead of faulting in
    // fresh ones.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Every thread shares that one heap: a heap of its own would reserve 64 MB of address space
    // each, which a limit on it (ulimit -v) would then deny to the pictures.
    mallopt(M_ARENA_MAX, 1);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    try {
        const BatchOptions options = parseBatchArguments(arguments);
        if (options.help) {
            std::cout << batchHelp();
            return 0;
        }
        if (options.folder.report())
            return runReport(options.folder);
        if (options.folder.manyInputs())
            return runFolder(options);
        const std::string warning = runBatch(options);
        if (!warning.empty())
            std::cerr << "pixmoira-batch: " << warning << "\n";
        return 0;
    } catch (const UsageError& error) {
        std::cerr << "pixmoira-batch: " << error.what()
                  << "\n使い方は pixmoira-batch --help で表示できます\n";
        return 2;
    } catch (const pix::Error& error) {
        std::cerr << "pixmoira-batch: " << error.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "pixmoira-batch: メモリが足りないため処理できません\n";
        return 1;
    }
}

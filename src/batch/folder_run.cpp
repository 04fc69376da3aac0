#include "batch/folder_run.h"

#include "base/error.h"
#include "batch/file_job.h"
#include "batch/folder_journal.h"
#include "batch/progress_line.h"
#include "batch/stop_request.h"
#include "image/decode_threads.h"
#include "io/memory_budget.h"
#include "io/usable_cores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iostream>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pix::batch {

namespace {

// Workers take the next file until none is left or a stop is asked for.
class Workers {
  public:
    Workers(const BatchOptions& options, const InputList& list, FolderJournal& journal,
            ProgressLine& progress)
        : options_(options), list_(list), journal_(journal), progress_(progress),
          reports_(list.jobs.size(), FileReport{FileResult::Stopped, {}, 0}) {}

    // Runs count workers and returns once all have ended, ticking the progress meanwhile.
    const std::vector<FileReport>& run(int count) {
        // Set before the first thread starts, because a worker may finish and count itself down
        // while others are still being created.
        working_ = count;
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            try {
                threads.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                // Fewer workers than asked for: those running take every file.
                std::lock_guard lock(mutex_);
                // Subtracts the missing workers instead of setting a number, since some may have
                // ended already. With 8 asked for and the fourth failing, i is 3 and 5 are taken
                // off.
                working_ -= count - i;
                break;
            }
        }
        if (threads.empty())
            throw Error("処理用のスレッドを作れません");
        std::unique_lock lock(mutex_);
        // Each wait that times out after 250 ms gives one tick; the loop ends when the last worker
        // has brought working_ to 0.
        while (
            !ended_.wait_for(lock, std::chrono::milliseconds(250), [&] { return working_ == 0; }))
            progress_.tick();
        lock.unlock();
        // A thread object destroyed while still joinable would end the process, so each is joined
        // before the vector goes.
        for (std::thread& thread : threads)
            thread.join();
        return reports_;
    }

  private:
    void work() {
        while (!stopRequested()) {
            const std::size_t index = next_++;
            if (index >= list_.jobs.size())
                break;
            FileReport report = runFileJob(options_, list_.jobs[index], admission_, journal_);
            if (!report.message.empty())
                progress_.message(report.message);
            if (report.result != FileResult::Stopped)
                progress_.fileEnded(report.pixels);
            reports_[index] = std::move(report);
        }
        std::lock_guard lock(mutex_);
        if (--working_ == 0)
            ended_.notify_all();
    }

    const BatchOptions& options_;
    const InputList& list_;
    FolderJournal& journal_;
    ProgressLine& progress_;
    MemoryAdmission admission_{pictureMemoryBudget};
    std::vector<FileReport> reports_; // each written by the one worker that ran its file
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ended_;
    int working_ = 0;
};

} // namespace

int runFolder(const BatchOptions& options) {
    catchStopSignals();
    const InputList list = listInputs(options.folder);
    FolderJournal journal(options);
    journal.begin(list.jobs);
    const int total = int(list.jobs.size() + list.failures.size());
    ProgressLine progress(total, ::isatty(STDERR_FILENO) == 1);
    for (const std::string& failure : list.failures) {
        progress.message(failure);
        progress.fileEnded(0);
    }
    const int jobs = options.folder.jobs > 0 ? options.folder.jobs : usableCores();
    const int count = std::max(1, std::min<int>(jobs, int(list.jobs.size())));
    // Several files side by side keep the processors busier than one file's two threads, and
    // --jobs 1 then asks for one processor; a lone file may still overlap its codecs.
    BatchOptions workerOptions = options;
    workerOptions.fileThreads = jobs / count >= 2 ? 2 : 1;
    // A file's decode spreads its colour conversion over its share of the processors only.
    const DecodeThreadsShare decodeThreads(std::max(1, jobs / count));
    Workers workers(workerOptions, list, journal, progress);
    const std::vector<FileReport>& reports = workers.run(count);
    progress.finish();

    int done = 0, skipped = 0, failed = int(list.failures.size()), left = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        switch (reports[i].result) {
        case FileResult::Done:
            ++done;
            break;
        case FileResult::Skipped:
            ++skipped;
            break;
        case FileResult::Failed:
            ++failed;
            break;
        case FileResult::Stopped:
            ++left;
            break;
        }
    }
    const std::string summary = "完了 " + std::to_string(done) + "、スキップ " +
                                std::to_string(skipped) + "、失敗 " + std::to_string(failed);
    if (stopRequested()) {
        std::cerr << "pixmoira-batch: 中断しました (" << summary << "、未処理 " << left
                  << ")。完了した入力は次のとおりです:\n";
        for (std::size_t i = 0; i < reports.size(); ++i)
            if (reports[i].result == FileResult::Done)
                std::cout << list.jobs[i].input << "\n";
        std::cout << std::flush;
        journal.end(130);
        return 130;
    }
    std::cerr << "pixmoira-batch: " << summary << "\n";
    const int status = failed > 0 ? 1 : 0;
    journal.end(status);
    return status;
}

} // namespace pix::batch

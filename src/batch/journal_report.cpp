/*
 * Merges the journals of all runs below one folder into a single verdict for each input and prints
 * it with totals. runReport first walks every record, filling in a Run for each journal and
 * keeping the Attempt that counts for each input path, then shows either all inputs found or just
 * those asked for. The attempts point into the journals and runs, so both vectors must stay
 * unchanged until printing ends.
 */
#include "batch/journal_report.h"

#include "base/error.h"
#include "batch/folder_journal.h"
#include "batch/input_list.h"
#include "batch/journal_file.h"
#include "io/host_identity.h"

#include <csignal>
#include <iostream>
#include <map>
#include <set>

namespace pix::batch {

namespace {

struct Run {
    std::string host, started;
    long pid = 0;
    // Stays empty when the journal has no RunEnded record, which is how fateOf tells a run that
    // closed its journal from one that did not.
    std::optional<std::string> status; // from its last record
};

struct Attempt {
    const JournalRecord* record;
    // Reached through a pointer because the run's status may be read only after this attempt was
    // noted.
    const Run* run;
};

// The run's own events describe no input, so they must stay out of the map keyed by input path.
bool isFileEvent(JournalEvent event) {
    return event != JournalEvent::RunStarted && event != JournalEvent::RunEnded;
}

std::string runText(const Run& run) {
    // The first 19 characters go up to the seconds: "2027-01-02T00:10:51.123456789Z" is shown as
    // "2027-01-02T00:10:51Z".
    return run.host + " の実行 (PID " + std::to_string(run.pid) + "、" + run.started.substr(0, 19) +
           "Z 開始)";
}

// How a run that left an input unfinished ended: "<run> が<fate>".
std::string fateOf(const Run& run) {
    std::string fate = runText(run) + " が";
    // 130 is the usual exit status for an interrupt, 128 plus SIGINT's 2.
    if (run.status == "130")
        return fate + "中断されました";
    if (run.status)
        return fate + "終わりました";
    // Signal 0 sends nothing and only asks whether the process exists. A PID means something only
    // on its own machine, and kill would take 0 for the caller's process group, hence the two
    // checks before it.
    if (run.host == hostName() && run.pid > 0 && ::kill(pid_t(run.pid), 0) == 0)
        return fate + "まだ実行中です";
    return fate + "途中で終わりました (マシンの停止か強制終了)";
}

} // namespace

int runReport(const FolderOptions& options) {
    const std::vector<RunJournal> journals = readJournals(options.reportDir);
    if (journals.empty())
        throw Error(options.reportDir + " に処理の記録 (.pixmoira-batch) がありません");
    // Sized once, before any attempt takes the address of an element.
    std::vector<Run> runs(journals.size());
    std::map<std::string, Attempt> latest; // by input path
    for (std::size_t i = 0; i < journals.size(); ++i) {
        Run& run = runs[i];
        for (const JournalRecord& record : journals[i].records) {
            if (record.event == JournalEvent::RunStarted) {
                run.host = record.host;
                run.pid = record.pid;
                run.started = record.time;
            } else if (record.event == JournalEvent::RunEnded) {
                run.status = record.reason;
            }
            if (!isFileEvent(record.event))
                continue;
            // Being in a run's list says nothing beside an attempt of any run.
            const auto [at, added] = latest.try_emplace(record.input, Attempt{&record, &run});
            const JournalRecord& known = *at->second.record;
            const bool queued = record.event == JournalEvent::Queued;
            const bool knownQueued = known.event == JournalEvent::Queued;
            // Between two records of the same kind the later one wins, and on equal times the one
            // read last. Otherwise an attempt replaces a queued record whatever their times: an
            // input done at 09:00 and queued again at 10:00 still shows as done.
            if (!added && (queued == knownQueued ? known.time <= record.time : knownQueued))
                at->second = {&record, &run};
        }
    }

    std::set<std::string> wanted; // when inputs are given
    std::vector<std::string> unreadable;
    if (!options.inputs.empty()) {
        FolderOptions listing;
        listing.outDir = options.reportDir;
        listing.recursive = true;
        listing.inputs = options.inputs;
        const InputList list = listInputs(listing);
        // Looked up in latest by text, so the paths must take the form the journals use; the set
        // also drops duplicates.
        for (const FileJob& job : list.jobs)
            wanted.insert(journalPath(job.input));
        unreadable = list.failures;
    }

    // Inputs that could not be listed count as failures, so they alone make the result 1.
    int done = 0, failed = int(unreadable.size()), cut = 0, missing = 0;
    std::map<std::string, int> recipes;
    for (const std::string& failure : unreadable)
        std::cout << "失敗 " << failure << "\n";
    const auto show = [&](const std::string& input, const Attempt* attempt) {
        // An input that was asked for but appears in no journal.
        if (!attempt) {
            ++missing;
            std::cout << "未処理 " << input << "\n";
            return;
        }
        const JournalRecord& record = *attempt->record;
        switch (record.event) {
        case JournalEvent::Done:
        case JournalEvent::Skipped:
            ++done;
            ++recipes[record.recipe];
            std::cout << "完了 " << input << "\n";
            break;
        case JournalEvent::Failed:
            ++failed;
            std::cout << "失敗 " << input << ": " << record.reason << "\n";
            break;
        case JournalEvent::Stopped:
            ++cut;
            std::cout << "中断 " << input << ": " << runText(*attempt->run)
                      << " が Ctrl+C などで中断されました\n";
            break;
        case JournalEvent::Started:
            ++cut;
            std::cout << "中断 " << input << ": 処理中に " << fateOf(*attempt->run) << "\n";
            break;
        // Only Queued gets here, because isFileEvent kept the run's own events out of the map.
        default:
            ++missing;
            std::cout << "未処理 " << input << ": " << fateOf(*attempt->run) << "\n";
            break;
        }
    };
    if (options.inputs.empty())
        for (const auto& [input, attempt] : latest)
            show(input, &attempt);
    // Empty when no inputs were given, so only one of the two loops prints anything.
    for (const std::string& input : wanted) {
        const auto found = latest.find(input);
        show(input, found == latest.end() ? nullptr : &found->second);
    }
    const int total = done + failed + cut + missing;
    std::cout << "合計 " << total << ": 完了 " << done << "、失敗 " << failed << "、中断 " << cut
              << "、未処理 " << missing << "\n";
    for (const auto& [recipe, count] : recipes)
        std::cout << "レシピ " << (recipe.empty() ? "不明 (以前の版の出力)" : recipe) << ": 完了 "
                  << count << "\n";
    return failed + cut + missing == 0 ? 0 : 1;
}

} // namespace pix::batch

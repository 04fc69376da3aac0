#pragma once

#include "image/picture_file.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pix::test {

struct Finished {
    int status; // the exit status, or minus the signal that ended the process
    std::string out, errors;
};

// Runs the built tool with the many-input form in a fresh folder.
class BatchFolders : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return folder_.path() + name; }

    void writeInput(const std::string& name, const Bitmap& image) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        writePictureFile(path(name), image, false, 90);
    }

    // Starts program with arguments in the folder; standard output and error go to files.
    pid_t start(std::vector<std::string> command) const {
        std::vector<char*> argv;
        for (std::string& part : command)
            argv.push_back(part.data());
        argv.push_back(nullptr);
        const std::string out = path("stdout.txt"), errors = path("stderr.txt");
        const pid_t child = ::fork();
        if (child == 0) {
            if (::chdir(folder_.path().c_str()) != 0)
                ::_exit(127);
            ::dup2(::open("/dev/null", O_RDONLY), 0);
            ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            ::dup2(::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return child;
    }
    Finished finish(pid_t child) const {
        int raw = 0;
        ::waitpid(child, &raw, 0);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw),
                readTextFile(path("stdout.txt")), readTextFile(path("stderr.txt"))};
    }
    Finished run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), PIXMOIRA_BATCH_PATH);
        return finish(start(arguments));
    }

    // The files below a folder of the test's, by their names relative to it, the runs'
    // journals left out.
    std::set<std::string> filesBelow(const std::string& name) const {
        std::set<std::string> files;
        for (auto entry = std::filesystem::recursive_directory_iterator(path(name));
             entry != std::filesystem::recursive_directory_iterator(); ++entry)
            if (entry->path().filename() == ".pixmoira-batch")
                entry.disable_recursion_pending();
            else if (entry->is_regular_file())
                files.insert(std::filesystem::relative(entry->path(), path(name)).string());
        return files;
    }

  private:
    TempFolder folder_;
};

} // namespace pix::test

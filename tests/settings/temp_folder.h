/*
 * Gives the settings tests a throwaway folder and whole-file reads and writes. The files are
 * handled in binary mode, so line endings compare exactly as written.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pix {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = testing::TempDir() + "pixmoira-ini-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern + "/";
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with its trailing '/'.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

inline void writeTextFile(const std::string& path, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text can be read straight
    // after.
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace pix

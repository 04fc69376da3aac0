/*
 * Sorts a settings file into one of four states, cheapest checks first: existence, file type,
 * size, then the text itself. Read failures come back as states rather than exceptions, and only a
 * file judged not ours carries a notice.
 */
#include "settings/ini_content.h"

#include "base/display_name.h"
#include "base/error.h"
#include "base/text.h"
#include "io/file_io.h"

#include <cerrno>
#include <sys/stat.h>

namespace pix {

namespace {

IniContent notOurs(const std::string& path, std::string_view reason) {
    return {IniFileState::NotOurs, "",
            "設定ファイル " + displayName(path) + " は" + std::string(reason) +
                "ため使いません。既定の設定で起動し、このファイルには何も書き込みません。"};
}

std::string tooLarge() {
    return "大きすぎる (" + intToStr(kMaxIniFileMegabytes) + " MB を超えている)";
}
constexpr std::string_view kNotText = " UTF-8 のテキストではない";

} // namespace

IniContent loadIniContent(const std::string& path) {
    struct stat info;
    // Only Missing lets IniFile use its seed text or create the file; other failures must stay
    // Unreadable so that its writes are refused.
    if (::stat(path.c_str(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? IniFileState::Missing
                                                    : IniFileState::Unreadable,
                "", ""};
    // Tested before opening, since a FIFO could block the read.
    if (!S_ISREG(info.st_mode))
        return {IniFileState::Unreadable, "", ""};
    if (info.st_size > kMaxIniFileBytes)
        return notOurs(path, tooLarge());
    std::string text;
    try {
        const auto bytes = readWholeFile(path);
        text.assign(bytes.begin(), bytes.end());
    } catch (const Error&) {
        return {IniFileState::Unreadable, "", ""};
    }
    // It may have grown since it was measured.
    if (std::int64_t(text.size()) > kMaxIniFileBytes)
        return notOurs(path, tooLarge());
    if (!isUtf8Text(text))
        return notOurs(path, kNotText);
    return {IniFileState::Ours, std::move(text), ""};
}

} // namespace pix

#include "io/save_target.h"

#include "base/display_name.h"
#include "base/error.h"
#include "base/text.h"
#include "io/system_error_texts.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace pix {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// A link planted in a shared folder by another user would send the save into the saver's own
// files; the kernel refuses to follow it, and so do we, since we follow links ourselves.
void refusePlantedLink(const std::string& path, const std::string& link, const struct stat& own) {
    const std::string folder(folderPart(link));
    struct stat shared;
    if (::stat(folder.empty() ? "." : folder.c_str(), &shared) != 0)
        return;
    const bool sticky = (shared.st_mode & S_ISVTX) && (shared.st_mode & S_IWOTH);
    if (!sticky || own.st_uid == ::geteuid() || own.st_uid == shared.st_uid)
        return;
    throw Error(displayName(path) + " は共有フォルダ " +
                (folder.empty() ? "." : displayName(folder)) +
                " に他のユーザーが置いたリンクのため、たどりません。保存先はリンクではなく実際の"
                "ファイルの場所で指定してください。");
}

// The name a link points at, relative names taken from the link's own folder.
std::string linkTarget(const std::string& path, const std::string& link) {
    char text[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), text, sizeof text);
    if (length < 0)
        throw Error(writeFailureText(path, errno));
    if (std::size_t(length) >= sizeof text)
        throw Error(writeFailureText(path, ENAMETOOLONG));
    const std::string target(text, std::size_t(length));
    return target.starts_with('/') ? target : std::string(folderPart(link)) + target;
}

// The kind of a special file, for the refusal.
const char* specialKind(mode_t mode) {
    if (S_ISFIFO(mode))
        return "名前付きパイプ";
    if (S_ISSOCK(mode))
        return "ソケット";
    return "デバイス";
}

bool isSpecial(mode_t mode) {
    return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode);
}

} // namespace

SaveTarget findSaveTarget(const std::string& path, SpecialFiles special) {
    SaveTarget found{SaveTarget::Kind::Absent, path, {}};
    for (int links = 0; ::lstat(found.path.c_str(), &found.info) == 0; ++links) {
        if (!S_ISLNK(found.info.st_mode)) {
            found.kind = SaveTarget::Kind::Present;
            break;
        }
        if (links == kMaxLinks)
            throw Error(writeFailureText(path, ELOOP));
        refusePlantedLink(path, found.path, found.info);
        found.path = linkTarget(path, found.path);
    }
    // The kernel's own view of the name: a link in /proc/self/fd names a pipe by a text that
    // is no path.
    struct stat opened;
    if (::stat(path.c_str(), &opened) == 0 && isSpecial(opened.st_mode)) {
        const bool through = special == SpecialFiles::WriteThrough &&
                             (S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode));
        if (!through)
            throw Error(displayName(path) + " は" + specialKind(opened.st_mode) +
                        "のため、画像を保存できません。通常のファイルの名前を指定してください。");
        return {SaveTarget::Kind::Special, path, opened};
    }
    return found;
}

} // namespace pix

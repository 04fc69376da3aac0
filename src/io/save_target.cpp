#include "io/save_target.h"

#include "base/display_name.h"
#include "base/error.h"
#include "base/text.h"
#include "io/system_error_texts.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace pix {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// Puts the parts of path in front of parts, in order, leaving out the empty and "." ones.
void prependParts(std::deque<std::string>& parts, std::string_view path) {
    std::deque<std::string> added;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (!part.empty() && part != ".")
            added.emplace_back(part);
        at = end + 1;
    }
    parts.insert(parts.begin(), added.begin(), added.end());
}

// The walk of a path: where it stands, a folder held open, and that folder's path as the walk
// found it, every part a real folder ("" for the current folder).
struct Walk {
    const std::string& path;
    FileDescriptor folder{-1};
    std::string shown;
    std::deque<std::string> parts;
    int links = 0;

    explicit Walk(const std::string& given) : path(given) {
        startAt(given.starts_with('/') ? "/" : ".");
        prependParts(parts, given);
    }

    // The folder the walk stands in, as a person names it: "/srv/写真", "/", ".".
    std::string folderShown() const {
        if (shown.size() <= 1)
            return shown.empty() ? "." : shown;
        return shown.substr(0, shown.size() - 1);
    }

    void startAt(const char* where) {
        folder = FileDescriptor(::open(where, O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0)
            throw Error(writeFailureText(path, errno));
        shown = where[0] == '/' ? "/" : "";
    }

    void enter(const std::string& name) {
        FileDescriptor next(
            ::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0)
            throw Error(partFailureText(path, shown + name, errno));
        folder = std::move(next);
        if (name != "..")
            shown += name + "/";
        else if (shown.empty() || shown.ends_with("../"))
            shown += "../";
        else if (shown != "/")
            shown.erase(folderPart(shown.substr(0, shown.size() - 1)).size());
    }

    // What the folder holds under name, nullopt when nothing; a folder that may not be looked
    // into stops the walk.
    std::optional<struct stat> look(const std::string& name) const {
        struct stat info;
        if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            return info;
        if (errno == ENOENT)
            return std::nullopt;
        if (errno == EACCES || errno == EPERM)
            throw Error(partFailureText(path, folderShown(), errno));
        throw Error(writeFailureText(path, errno));
    }

    // Goes on along the link's text in place of name.
    void follow(const std::string& name, const struct stat& link) {
        if (++links > kMaxLinks)
            throw Error(writeFailureText(path, ELOOP));
        refusePlantedLink(name, link);
        char text[PATH_MAX];
        const ssize_t length = ::readlinkat(folder.get(), name.c_str(), text, sizeof text);
        if (length < 0)
            throw Error(writeFailureText(path, errno));
        if (std::size_t(length) >= sizeof text)
            throw Error(writeFailureText(path, ENAMETOOLONG));
        const std::string_view target(text, std::size_t(length));
        if (target.starts_with('/'))
            startAt("/");
        prependParts(parts, target);
    }

    // A link planted in a shared folder by another user would send the save into the saver's
    // own files; the kernel refuses to follow it where that rule is on, and so do we always,
    // since we follow links ourselves.
    void refusePlantedLink(const std::string& name, const struct stat& link) const {
        struct stat shared;
        if (::fstat(folder.get(), &shared) != 0)
            throw Error(writeFailureText(path, errno));
        const bool sticky = (shared.st_mode & S_ISVTX) && (shared.st_mode & S_IWOTH);
        if (!sticky || link.st_uid == ::geteuid() || link.st_uid == shared.st_uid)
            return;
        const std::string where = folderShown();
        if (links == 1 && parts.empty())
            throw Error(displayName(path) + " は共有フォルダ " + displayName(where) +
                        " に他のユーザーが置いたリンクのため、たどりません。保存先はリンクではなく"
                        "実際のファイルの場所で指定してください。");
        throw Error(
            displayName(path) + " に書き込めません: " + displayName(shown + name) +
            " は共有フォルダ " + displayName(where) +
            " に他のユーザーが置いたリンクのため、たどりません。保存先はそのリンクを通らない"
            "場所で指定してください。");
    }
};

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

// The held folder as a path the system resolves to that very folder, without walking the
// names again; the walked path where /proc is not mounted.
std::string heldFolderPath(const Walk& walk) {
    std::string held = "/proc/self/fd/" + intToStr(walk.folder.get()) + "/";
    struct stat through, own;
    if (::stat(held.c_str(), &through) == 0 && ::fstat(walk.folder.get(), &own) == 0 &&
        through.st_dev == own.st_dev && through.st_ino == own.st_ino)
        return held;
    return walk.shown;
}

} // namespace

SaveTarget findSaveTarget(const std::string& path, SpecialFiles special) {
    // A name ending in '/' is a folder's, never a file to save to.
    if (path.empty() || path.ends_with('/'))
        throw Error(writeFailureText(path, path.empty() ? ENOENT : EISDIR));
    Walk walk(path);
    SaveTarget found{SaveTarget::Kind::Absent, {}, {}, FileDescriptor(-1), {}};
    for (;;) {
        if (walk.parts.empty())
            throw Error(writeFailureText(path, EISDIR)); // "." or "/" at the end
        const std::string name = walk.parts.front();
        walk.parts.pop_front();
        const bool last = walk.parts.empty();
        if (last && name == "..")
            throw Error(writeFailureText(path, EISDIR));
        const std::optional<struct stat> info = name == ".." ? std::nullopt : walk.look(name);
        if (info && S_ISLNK(info->st_mode)) {
            walk.follow(name, *info);
        } else if (!last) {
            if (name != ".." && !info)
                throw Error(partFailureText(path, walk.shown + name, ENOENT));
            if (info && !S_ISDIR(info->st_mode))
                throw Error(partFailureText(path, walk.shown + name, ENOTDIR));
            walk.enter(name);
        } else {
            found.path = heldFolderPath(walk) + name;
            if (info) {
                found.kind = SaveTarget::Kind::Present;
                found.info = *info;
            }
            break;
        }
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
        return {SaveTarget::Kind::Special, path, opened, FileDescriptor(-1), {}};
    }
    found.folder = std::move(walk.folder);
    found.shownFolder = walk.folderShown();
    return found;
}

void makeSaveFolders(const std::string& path) {
    Walk walk(path);
    while (!walk.parts.empty()) {
        const std::string name = walk.parts.front();
        walk.parts.pop_front();
        std::optional<struct stat> info = name == ".." ? std::nullopt : walk.look(name);
        if (name != ".." && !info) {
            const mode_t everyone = 0777; // less the umask
            if (::mkdirat(walk.folder.get(), name.c_str(), everyone) != 0 && errno != EEXIST)
                throw Error("フォルダ " + displayName(walk.shown + name) +
                            " を作れません: " + systemErrorReason(errno) + "。");
            info = walk.look(name);
        }
        if (info && S_ISLNK(info->st_mode)) {
            walk.follow(name, *info);
            continue;
        }
        if (info && !S_ISDIR(info->st_mode))
            throw Error(partFailureText(path, walk.shown + name, ENOTDIR));
        walk.enter(name);
    }
}

} // namespace pix

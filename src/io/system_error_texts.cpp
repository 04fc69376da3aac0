/*
 * Turns errno values and the paths they concern into the Japanese messages shown when a save or a
 * read fails. systemErrorReason() supplies the bare reason, and the other functions build whole
 * sentences around a path, some with a fixed reason of their own. partFailureText() falls back on
 * writeFailureText() for errors it has no wording for. Nothing here reads errno or keeps state.
 */
#include "io/system_error_texts.h"

#include "base/display_name.h"
#include "base/text.h"

#include <cerrno>

namespace pix {

// The reason carries no closing "。", since callers set it inside a sentence and add their own. An
// unlisted error shows its number, so 5 gives "エラー番号 5".
std::string systemErrorReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "権限がありません";
    case EROFS:
        return "読み取り専用のファイルシステムです";
    case ENOSPC:
        return "ディスクの空き容量が足りません";
    case EDQUOT:
        return "ディスクの使用量が上限 (クォータ) に達しています";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case ENOTDIR:
        return "パスの途中にフォルダではないものがあります";
    case EISDIR:
        return "フォルダです";
    case ENOENT:
        return "フォルダが見つかりません";
    case ELOOP:
        return "シンボリックリンクが循環しています";
    case ETXTBSY:
    case EBUSY:
        return "ファイルが使用中です";
    default:
        return "エラー番号 " + intToStr(error);
    }
}

// error arrives by value, so calls made while the text is built cannot change the reason by
// altering errno.
std::string writeFailureText(const std::string& path, int error) {
    return displayName(path) + " に書き込めません: " + systemErrorReason(error) + "。";
}

// path is what the user asked for, part the place on the way to it that failed; both are named, as
// links may lead far from path.
std::string partFailureText(const std::string& path, const std::string& part, int error) {
    switch (error) {
    case ENOENT:
        return displayName(path) + " に書き込めません: フォルダ " + displayName(part) +
               " が見つかりません。";
    case ENOTDIR:
        return displayName(path) + " に書き込めません: " + displayName(part) +
               " はフォルダではありません。";
    case EACCES:
    case EPERM:
        return displayName(path) + " に書き込めません: フォルダ " + displayName(part) +
               " の中を見る権限がありません。";
    // Here part is left out of the message.
    default:
        return writeFailureText(path, error);
    }
}

std::string fileNotWritableText(const std::string& path) {
    return displayName(path) + " に書き込めません: このファイルに書き込む権限がありません。";
}

std::string folderNotWritableText(const std::string& path, const std::string& folder) {
    return displayName(path) + " に書き込めません: フォルダ " + displayName(folder) +
           " に書き込む権限がありません (保存中の一時ファイルをそこに作ります)。"
           "書き込めるフォルダに保存してください。";
}

// Needs its own text because in a sticky folder such as /tmp, write permission on the folder does
// not let a user replace another user's file.
std::string othersFileText(const std::string& path, const std::string& folder) {
    return displayName(path) + " に書き込めません: 共有フォルダ " + displayName(folder) +
           " にある他のユーザーのファイルは置き換えられません。別の名前で保存してください。";
}

std::string readFailureText(const std::string& path, int error) {
    return displayName(path) + " を読み込めません: " + systemErrorReason(error) + "。";
}

} // namespace pix

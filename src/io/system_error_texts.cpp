#include "io/system_error_texts.h"

#include "base/display_name.h"
#include "base/text.h"

#include <cerrno>

namespace pix {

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

std::string writeFailureText(const std::string& path, int error) {
    return displayName(path) + " に書き込めません: " + systemErrorReason(error) + "。";
}

std::string readFailureText(const std::string& path, int error) {
    return displayName(path) + " を読み込めません: " + systemErrorReason(error) + "。";
}

} // namespace pix

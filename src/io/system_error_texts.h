#pragma once

#include <string>

namespace pix {

// Why a file operation failed, in words a person can act on: a Japanese phrase for the errors
// people meet (permission, read-only file system, disk full, quota, name too long, not a
// folder, no such folder, link loop, file busy), the error number for the rest. A phrase, not a
// sentence: callers put it after a colon and end the sentence themselves.
std::string systemErrorReason(int error);

// "<path> に書き込めません: <reason>。"
std::string writeFailureText(const std::string& path, int error);

// Why a save of path failed when the cause is not the file itself, naming what is:
// "<path> に書き込めません: フォルダ <part> が見つかりません。" (ENOENT), "<part>
// はフォルダではありません" (ENOTDIR), "フォルダ <part> の中を見る権限がありません" (EACCES,
// EPERM); other errors as writeFailureText.
std::string partFailureText(const std::string& path, const std::string& part, int error);

// A save of path that the file's own permissions refuse.
std::string fileNotWritableText(const std::string& path);

// A save of path that cannot make its temporary file in folder for want of permission: the file
// itself may be writable, its folder is not.
std::string folderNotWritableText(const std::string& path, const std::string& folder);

// A save of path refused because the world-writable sticky folder holding it keeps another
// user's file from being replaced.
std::string othersFileText(const std::string& path, const std::string& folder);

// "<path> を読み込めません: <reason>。"
std::string readFailureText(const std::string& path, int error);

} // namespace pix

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

// "<path> を読み込めません: <reason>。"
std::string readFailureText(const std::string& path, int error);

} // namespace pix

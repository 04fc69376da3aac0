#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pix {

// The number after name at the start of a line of a "name value [unit]" text (/proc/meminfo,
// /proc/self/status, a control group's memory.stat); nullopt when no line has it. The name is
// matched whole, colon included where the text has one ("MemAvailable:").
std::optional<std::int64_t> numberField(std::string_view text, std::string_view name);

// A file holding one byte count (memory.current); nullopt unless it is one.
std::optional<std::int64_t> byteCount(std::string_view text);

// A control group's memory limit (memory.max or memory.limit_in_bytes); nullopt for "max" and
// for version 1's "unlimited" figure near 2^63, or when the text is no number.
std::optional<std::int64_t> memoryLimit(std::string_view text);

// The process's control groups from /proc/self/cgroup: the unified (version 2) path and the
// path in version 1's memory hierarchy, each when present ("/user.slice/app.scope").
struct ControlGroups {
    std::optional<std::string> unified;
    std::optional<std::string> memoryV1;
};
ControlGroups parseControlGroups(std::string_view procSelfCgroup);

// The guard's refusal of a buffer of needed bytes where room bytes are free:
// "メモリが足りないため <what>を扱えません (必要 N MB、空き M MB)", N rounded up; what ends as
// it joins the verb ("1024×768 の画像", "/x/a.bmp ").
std::string memoryRefusal(std::string_view what, std::int64_t needed, std::int64_t room);

} // namespace pix

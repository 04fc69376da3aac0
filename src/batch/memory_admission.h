#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace pix::batch {

// Lets a file start only when the memory it is estimated to need fits in the picture budget
// beside what the files already running were estimated to need, so that parallel files never
// ask together for more than the system can give. A file that fits only alone waits until it
// is alone; a file alone always starts, and its own buffers are then checked as in a
// one-file run. The running files' estimates are counted although the budget already shows
// what they have taken so far: erring on the side of waiting.
class MemoryAdmission {
  public:
    // budget: the bytes pictures may still take now (pictureMemoryBudget in the tool).
    explicit MemoryAdmission(std::function<std::int64_t()> budget);

    // A file let in; it leaves when the ticket ends.
    class Ticket {
      public:
        Ticket(Ticket&& other) noexcept;
        ~Ticket();
        Ticket& operator=(Ticket&&) = delete;

      private:
        friend class MemoryAdmission;
        Ticket(MemoryAdmission* admission, std::int64_t need);
        MemoryAdmission* admission_;
        std::int64_t need_;
    };

    // Waits until need fits, then lets the file in; nothing when stop() turned true while
    // waiting (it is asked every tenth of a second).
    std::optional<Ticket> enter(std::int64_t need, const std::function<bool()>& stop);

  private:
    void leave(std::int64_t need);

    std::function<std::int64_t()> budget_;
    std::mutex mutex_;
    std::condition_variable left_;
    int running_ = 0;
    std::int64_t runningNeed_ = 0;
};

} // namespace pix::batch

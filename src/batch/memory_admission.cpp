/*
 * Holds files back until their estimated memory fits beside that of the running ones. enter adds a
 * file's need to the shared totals and hands out a Ticket, whose destructor takes it off again
 * through leave.
 */
#include "batch/memory_admission.h"

#include <chrono>
#include <utility>

namespace pix::batch {

MemoryAdmission::MemoryAdmission(std::function<std::int64_t()> budget)
    : budget_(std::move(budget)) {}

MemoryAdmission::Ticket::Ticket(MemoryAdmission* admission, std::int64_t need)
    : admission_(admission), need_(need) {}

// The moved-from ticket loses its admission, so the need is given back once.
MemoryAdmission::Ticket::Ticket(Ticket&& other) noexcept
    : admission_(std::exchange(other.admission_, nullptr)), need_(other.need_) {}

MemoryAdmission::Ticket::~Ticket() {
    if (admission_ != nullptr)
        admission_->leave(need_);
}

std::optional<MemoryAdmission::Ticket> MemoryAdmission::enter(std::int64_t need,
                                                              const std::function<bool()>& stop) {
    std::unique_lock lock(mutex_);
    // The budget moves with the rest of the system, so it is asked again after each wait.
    while (running_ > 0 && need > budget_() - runningNeed_) {
        if (stop())
            return std::nullopt;
        // The wait is timed because neither a stop nor a grown budget signals left_.
        left_.wait_for(lock, std::chrono::milliseconds(100));
    }
    ++running_;
    runningNeed_ += need;
    return Ticket(this, need);
}

void MemoryAdmission::leave(std::int64_t need) {
    {
        std::lock_guard lock(mutex_);
        --running_;
        runningNeed_ -= need;
    }
    // All waiters are woken, since their needs differ and the freed room may suit any of them.
    left_.notify_all();
}

} // namespace pix::batch

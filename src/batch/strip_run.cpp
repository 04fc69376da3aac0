#include "batch/strip_run.h"

#include "base/error.h"
#include "batch/batch_run.h"
#include "batch/stop_request.h"
#include "effects/working_image.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"
#include "image/picture_file.h"
#include "io/file_io.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace pix::batch {

namespace {

// Rows decoded, changed and encoded at a time: small enough to stay in the cache from one
// step to the next.
constexpr int kStripRows = 64;
// Strips decoded ahead of the encoder at most.
constexpr std::size_t kStripsAhead = 4;

struct Strip {
    Bitmap rows; // 24-bit, the picture's width; the first count rows hold pixels
    int count = 0;
};

// Strips from the decoding thread to the encoding one, in order; the decoding side ends the
// queue when it is done or failed.
class StripQueue {
  public:
    // False once the encoding side has given up.
    bool push(Strip strip) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return strips_.size() < kStripsAhead || abandoned_; });
        if (abandoned_)
            return false;
        strips_.push_back(std::move(strip));
        changed_.notify_all();
        return true;
    }
    void end(std::exception_ptr failure) {
        std::lock_guard lock(mutex_);
        ended_ = true;
        failure_ = std::move(failure);
        changed_.notify_all();
    }
    // The next strip, or nothing after the last; rethrows the decoding side's failure.
    std::optional<Strip> pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !strips_.empty() || ended_; });
        if (failure_)
            std::rethrow_exception(failure_);
        if (strips_.empty())
            return std::nullopt;
        Strip strip = std::move(strips_.front());
        strips_.pop_front();
        changed_.notify_all();
        return strip;
    }
    // The encoding side gave up: the decoding side must not wait for room any more.
    void abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Strip> strips_;
    bool ended_ = false, abandoned_ = false;
    std::exception_ptr failure_;
};

// Reads and changes the strips in order, handing each to take; stops early when take
// returns false.
template <typename Take>
void changeStrips(const BatchOptions& options, JpegRowReader& reader, Take take) {
    for (int done = 0; done < reader.height();) {
        throwIfStopped();
        Bitmap rows = Bitmap::uninitialized(
            reader.width(), std::min(kStripRows, reader.height() - done), PixelFormat::Bgr24);
        int count = 0;
        try {
            count = reader.read(rows, 0, rows.height());
        } catch (const Error& error) {
            throw unreadablePicture(options.input, error);
        }
        WorkingPicture part{std::move(rows), false};
        applyEffects(options, part);
        if (!take(Strip{workingImage(std::move(part.image)), count}))
            return;
        done += count;
    }
}

void decodeStrips(const BatchOptions& options, JpegRowReader& reader, StripQueue& queue) {
    try {
        changeStrips(options, reader, [&](Strip strip) { return queue.push(std::move(strip)); });
        queue.end(nullptr);
    } catch (...) {
        queue.end(std::current_exception());
    }
}

// Decoding on a second thread while this one encodes.
void encodeStripsBeside(const BatchOptions& options, JpegRowReader& reader, JpegRowWriter& writer) {
    StripQueue queue;
    std::thread decoder;
    try {
        decoder = std::thread([&] { decodeStrips(options, reader, queue); });
    } catch (const std::system_error&) {
        throw Error("処理用のスレッドを作れません");
    }
    try {
        while (std::optional<Strip> strip = queue.pop())
            writer.write(strip->rows, 0, strip->count);
    } catch (...) {
        queue.abandon();
        decoder.join();
        throw;
    }
    decoder.join();
}

} // namespace

bool runsInStrips(const BatchOptions& options) {
    return !options.widthPercent && kindByExtension(options.input) == PictureFileKind::Jpeg &&
           kindByExtension(options.output) == PictureFileKind::Jpeg &&
           std::all_of(options.effects.begin(), options.effects.end(),
                       [](const EffectStep& step) { return step.effect->rowByRow; });
}

std::optional<std::string> runInStrips(const BatchOptions& options) {
    const FileBytes bytes = readFileBytes(options.input);
    JpegMetadata metadata = readJpegMetadata(bytes);
    if (metadata.orientation != 1)
        return std::nullopt;
    keepMetadataAsAsked(options, metadata);
    std::unique_ptr<JpegRowReader> reader;
    try {
        reader = std::make_unique<JpegRowReader>(bytes);
    } catch (const Error& error) {
        throw unreadablePicture(options.input, error);
    }
    JpegRowWriter writer(reader->width(), reader->height(), options.quality, &metadata);
    if (options.fileThreads > 1)
        encodeStripsBeside(options, *reader, writer);
    else
        changeStrips(options, *reader, [&](const Strip& strip) {
            writer.write(strip.rows, 0, strip.count);
            return true;
        });
    std::string warning = damageWarning(options, reader->damage());
    writeFileAtomically(options.output, writer.finish(), SpecialFiles::WriteThrough);
    return warning;
}

} // namespace pix::batch

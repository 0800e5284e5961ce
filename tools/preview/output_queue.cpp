/*
 * Queues bytes for a descriptor and writes them from the event loop. write() only appends and arms
 * a zero-length timer; flush() then writes until the queue is empty or the descriptor is full, and
 * in the second case the write notifier calls it again. The timer and the notifier thus take
 * turns, and close() stops both for good. The members are used without locks, so calls belong on
 * the queue's own thread.
 */
#include "output_queue.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace sdkui {

OutputQueue::OutputQueue(int fd, std::function<void(const std::string&)> onClosed, QObject* parent)
    : QObject(parent),
      fd_(fd),
      onClosed_(std::move(onClosed)),
      writable_(fd, QSocketNotifier::Write) {
    // A reader that went away is a write error here, not a signal that kills the process.
    std::signal(SIGPIPE, SIG_IGN);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    // On only while a full descriptor holds bytes back; a writable one would otherwise fire on
    // every turn of the loop.
    writable_.setEnabled(false);
    connect(&writable_, &QSocketNotifier::activated, this, &OutputQueue::flush);
    turn_.setSingleShot(true);
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, &OutputQueue::flush);
}

OutputQueue::~OutputQueue() {
    constexpr int kPatienceMs = 2000;
    QElapsedTimer waited;
    waited.start();
    // True with bytes left means the descriptor is full. Each wait gets only the rest of the 2000
    // ms: after 500 ms, 1500 remain.
    while (flush() && written_ < pending_.size() && waited.elapsed() < kPatienceMs) {
        pollfd writable{fd_, POLLOUT, 0};
        ::poll(&writable, 1, int(kPatienceMs - waited.elapsed()));
    }
}

void OutputQueue::write(const Bytes& bytes) {
    if (closed_) {
        return;
    }
    const std::size_t waiting = pending_.size() - written_;
    // A write that lands exactly on the limit still fits; one byte more ends the stream and drops
    // what was waiting.
    if (waiting + bytes.size() > kMaxQueuedBytes) {
        close("the host stopped reading: " + std::to_string(waiting) + " bytes wait for it");
        return;
    }
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    if (!writable_.isEnabled() && !turn_.isActive()) {
        turn_.start();
    }
}

bool OutputQueue::flush() {
    while (written_ < pending_.size() && !closed_) {
        const auto n = ::write(fd_, pending_.data() + written_, pending_.size() - written_);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // The written part is cut off only on a stall, not after each partial write, which
                // saves moving the rest every time.
                pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(written_));
                written_ = 0;
                writable_.setEnabled(true);  // wait until the reader takes more
                return true;
            }
            if (errno == EINTR) {
                continue;
            }
            close(std::string("the host's end of the stream is gone: ") + std::strerror(errno));
            return false;
        }
        written_ += std::size_t(n);
    }
    pending_.clear();
    written_ = 0;
    writable_.setEnabled(false);
    return !closed_;
}

void OutputQueue::close(const std::string& why) {
    closed_ = true;
    writable_.setEnabled(false);
    turn_.stop();
    pending_.clear();
    written_ = 0;
    onClosed_(why);
}

}  // namespace sdkui

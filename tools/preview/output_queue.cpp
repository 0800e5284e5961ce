#include "output_queue.h"

#include <fcntl.h>
#include <unistd.h>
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
    writable_.setEnabled(false);
    connect(&writable_, &QSocketNotifier::activated, this, &OutputQueue::flush);
}

void OutputQueue::write(const Bytes& bytes) {
    if (closed_) {
        return;
    }
    if (queuedBytes_ + bytes.size() > kMaxQueuedBytes) {
        close("the host stopped reading: " + std::to_string(queuedBytes_) + " bytes wait for it");
        return;
    }
    queue_.push_back(bytes);
    queuedBytes_ += bytes.size();
    flush();
}

void OutputQueue::flush() {
    while (!queue_.empty() && !closed_) {
        const Bytes& front = queue_.front();
        const auto n = ::write(fd_, front.data() + offset_, front.size() - offset_);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                writable_.setEnabled(true);  // wait until the reader takes more
                return;
            }
            if (errno == EINTR) {
                continue;
            }
            close(std::string("the host's end of the stream is gone: ") + std::strerror(errno));
            return;
        }
        offset_ += std::size_t(n);
        if (offset_ == front.size()) {
            queuedBytes_ -= front.size();
            queue_.pop_front();
            offset_ = 0;
        }
    }
    writable_.setEnabled(false);
}

void OutputQueue::close(const std::string& why) {
    closed_ = true;
    writable_.setEnabled(false);
    queue_.clear();
    queuedBytes_ = 0;
    onClosed_(why);
}

}  // namespace sdkui

#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <deque>
#include <functional>
#include <string>

#include "sdkui/codec.h"

namespace sdkui {

// Writes frames to a file descriptor (standard output) without ever blocking the GUI thread:
// what the reader does not take at once waits in a queue that is written as the descriptor
// becomes writable. A reader that falls too far behind, or goes away, ends the stream with one
// line through onClosed, never with a blocked thread or SIGPIPE.
class OutputQueue : public QObject {
    Q_OBJECT

public:
    // The most bytes that may wait for a slow reader.
    static constexpr std::size_t kMaxQueuedBytes = 64u << 20;

    OutputQueue(int fd, std::function<void(const std::string& why)> onClosed,
                QObject* parent = nullptr);

    void write(const Bytes& bytes);

private:
    void flush();
    void close(const std::string& why);

    int fd_;
    std::function<void(const std::string&)> onClosed_;
    QSocketNotifier writable_;
    std::deque<Bytes> queue_;
    std::size_t offset_ = 0;  // of the first queued frame already written
    std::size_t queuedBytes_ = 0;
    bool closed_ = false;
};

}  // namespace sdkui

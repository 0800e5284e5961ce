#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <string>

#include "sdkui/codec.h"

namespace sdkui {

// Writes frames to a file descriptor (standard output) without ever blocking the GUI thread.
// Frames written while the event loop is busy go out together when it turns (one system call for
// a burst of replies, not one each); what the reader does not take at once waits until the
// descriptor becomes writable. A reader that falls too far behind, or goes away, ends the stream
// with one line through onClosed, never with a blocked thread or SIGPIPE. Destroying the queue
// writes what is left, waiting a short while for a slow reader.
class OutputQueue : public QObject {
    Q_OBJECT

public:
    // The most bytes that may wait for a slow reader.
    static constexpr std::size_t kMaxQueuedBytes = 64u << 20;

    OutputQueue(int fd, std::function<void(const std::string& why)> onClosed,
                QObject* parent = nullptr);
    ~OutputQueue() override;

    void write(const Bytes& bytes);

private:
    // Writes as much as the descriptor takes now; false once the stream is closed.
    bool flush();
    void close(const std::string& why);

    int fd_;
    std::function<void(const std::string&)> onClosed_;
    QSocketNotifier writable_;
    QTimer turn_;    // fires when the event loop turns, to write what gathered meanwhile
    Bytes pending_;  // bytes not yet written, from written_ on
    std::size_t written_ = 0;
    bool closed_ = false;
};

}  // namespace sdkui

#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <string>
#include <string_view>

#include "sdkui/codec.h"

namespace sdkui {

// One readable line per call in either direction, on standard error and optionally in a file.
// Lines gathered while the event loop is busy are written together when it turns, and at the end.
class Transcript {
public:
    Transcript();
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Also writes every line to this file from now on.
    bool copyTo(const QString& path);

    void moduleCall(std::string_view channel, ByteView message);
    void moduleCallReply(std::string_view method, ByteView reply);
    void hostCall(std::string_view channel, ByteView message);
    void hostCallReply(std::string_view method, ByteView reply);
    void note(std::string_view text);
    // Writes the gathered lines now.
    void flush();

private:
    void line(std::string_view arrow, std::string_view text);

    QElapsedTimer clock_;
    QFile file_;
    std::string pending_;
    QTimer turn_;
};

// "method(argument)" for an encoded call, or why it does not decode.
[[nodiscard]] std::string describeCall(ByteView message);
// "null", the value, "error(code, message)" or "not implemented" for encoded reply bytes.
[[nodiscard]] std::string describeReply(ByteView reply);

}  // namespace sdkui

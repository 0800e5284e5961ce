/*
 * Turns encoded calls and replies into readable, time-stamped lines. The public logging methods
 * format their text and pass it to line, which appends to pending_ and starts turn_; when that
 * timer fires, flush writes the batch to standard error and, if one is open, to the file. The
 * destructor flushes what is left.
 */
#include "transcript.h"

#include <cstdio>
#include <string>

namespace sdkui {

namespace {

// Built by appending: GCC 12 at -O3 warns, wrongly, of an overlapping copy in "<" + text + ">".
std::string inAngles(const std::string& text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append("<").append(text).append(">");
    return quoted;
}

}  // namespace

std::string describeCall(ByteView message) {
    auto call = decodeMethodCall(message);
    if (!call.ok()) {
        return inAngles(call.error().message());
    }
    return call.value().method + "(" + describe(call.value().argument) + ")";
}

std::string describeReply(ByteView reply) {
    // Empty bytes stand for a call nobody handled, so they are caught before decoding.
    if (reply.empty()) {
        return "not implemented";
    }
    auto decoded = decodeReply(reply);
    if (!decoded.ok()) {
        return inAngles(decoded.error().message());
    }
    if (const auto* error = std::get_if<ErrorReply>(&decoded.value())) {
        return "error(" + error->code + ", " + error->message.value_or("null") + ")";
    }
    return describe(std::get<Value>(decoded.value()));
}

Transcript::Transcript() {
    clock_.start();
    turn_.setSingleShot(true);
    turn_.setInterval(0);
    // Capturing this is enough: turn_ is a member, so the connection ends with the transcript.
    QObject::connect(&turn_, &QTimer::timeout, [this] { flush(); });
}

Transcript::~Transcript() {
    flush();
}

void Transcript::flush() {
    if (pending_.empty()) {
        return;
    }
    std::fwrite(pending_.data(), 1, pending_.size(), stderr);
    std::fflush(stderr);
    if (file_.isOpen()) {
        file_.write(pending_.data(), qint64(pending_.size()));
        file_.flush();
    }
    pending_.clear();
}

bool Transcript::copyTo(const QString& path) {
    file_.setFileName(path);
    // Earlier contents of the file are dropped. Lines gathered but not yet flushed will reach it
    // too. Returns false when the file cannot be opened.
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void Transcript::moduleCall(std::string_view channel, ByteView message) {
    line("module -> host", std::string(channel) + "  " + describeCall(message));
}

void Transcript::moduleCallReply(std::string_view method, ByteView reply) {
    line("host -> module", "reply to " + std::string(method) + ": " + describeReply(reply));
}

void Transcript::hostCall(std::string_view channel, ByteView message) {
    line("host -> module", std::string(channel) + "  " + describeCall(message));
}

void Transcript::hostCallReply(std::string_view method, ByteView reply) {
    line("module -> host", "reply to " + std::string(method) + ": " + describeReply(reply));
}

void Transcript::note(std::string_view text) {
    line("preview", text);
}

void Transcript::line(std::string_view arrow, std::string_view text) {
    char stamp[32];
    // Stamped when the line is made, not when it is written: 1234 ms gives "[   1.234] ".
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", static_cast<double>(clock_.elapsed()) / 1000.0);
    pending_.append(stamp).append(arrow).append("  ").append(text).append("\n");
    // The first line of a batch starts the timer; later ones join the same write.
    if (!turn_.isActive()) {
        turn_.start();
    }
}

}  // namespace sdkui

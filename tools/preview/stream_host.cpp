/*
 * Connects a module to a host at the other end of a byte stream. Incoming bytes pass from receive
 * through reader_ to onFrame, which matches replies with waiting module calls and sends calls
 * either to commands_ or to the module. Outgoing calls are numbered in onModuleCall and wait in
 * pending_ until a reply frame brings the same id back. Answers to the host's calls leave through
 * reply under the id the host chose.
 */
#include "stream_host.h"

#include <QTimer>

namespace sdkui {

namespace {
constexpr std::string_view kPreviewChannel = "sdkui/preview";
}

StreamHost::StreamHost(Writer write, Transcript& transcript, const QDir& outputFolder,
                       std::optional<std::pair<double, double>> size)
    : write_(std::move(write)), transcript_(transcript) {
    module_ = std::make_unique<Module>(
        [this](std::string_view channel, Bytes message, ReplyCallback onReply) {
            onModuleCall(channel, std::move(message), std::move(onReply));
        });
    commands_ = std::make_unique<PreviewCommands>(*module_, outputFolder, [this] {
        // After the reply to "quit" has gone out.
        QTimer::singleShot(0, this, [this] { emit finished(); });
    });
    const auto [width, height] = size.value_or(std::pair(375.0, 812.0));
    module_->setViewSize(width, height);
}

StreamHost::~StreamHost() = default;

void StreamHost::receive(ByteView bytes) {
    // The bytes may end in the middle of a frame or hold several, so the loop takes out what is
    // complete and leaves the rest for the next call.
    reader_.append(bytes);
    while (!finished_) {
        auto next = reader_.next();
        if (!next) {
            return;
        }
        if (next->ok()) {
            onFrame(next->value());
        } else if (!reader_.outOfStep()) {
            transcript_.note("bad frame skipped: " + next->error().message());
        } else {
            transcript_.note("the stream is out of step (" + next->error().message() +
                             "); closing");
            // Ends this loop and keeps later calls from reading frames; after a frame that is
            // merely bad, the loop goes on with the next one.
            finished_ = true;
            emit finished();
        }
    }
}

void StreamHost::onFrame(const Frame& frame) {
    if (frame.kind == FrameKind::Reply) {
        const auto call = pending_.find(frame.id);
        if (call == pending_.end()) {
            transcript_.note("reply to unknown call id " + std::to_string(frame.id));
            return;
        }
        // Taken out of the map before the callback runs, so the callback may make new calls that
        // add entries, and a second reply with this id counts as unknown.
        auto [method, onReply] = std::move(call->second);
        pending_.erase(call);
        transcript_.moduleCallReply(method, frame.body);
        onReply(frame.body);
        return;
    }
    transcript_.hostCall(frame.channel, frame.body);
    auto call = decodeMethodCall(frame.body);
    const std::string method = call.ok() ? call.value().method : std::string("?");
    if (frame.channel == kPreviewChannel) {
        // Only a call that decodes can be "not implemented"; one that does not gets a "malformed"
        // error below.
        if (call.ok() && !PreviewCommands::isCommand(call.value().method)) {
            reply(frame.id, method, {});  // not implemented
            return;
        }
        const Reply result =
            call.ok() ? commands_->run(call.value().method, call.value().argument)
                      : Reply(ErrorReply{"malformed", call.error().message(), nullptr, {}});
        const auto* error = std::get_if<ErrorReply>(&result);
        reply(frame.id, method,
              error ? encodeErrorReply(*error) : encodeSuccessReply(std::get<Value>(result)));
        return;
    }
    module_->handleMessage(frame.channel, frame.body, [this, id = frame.id, &method](Bytes body) {
        reply(id, method, std::move(body));
    });
}

void StreamHost::reply(std::uint32_t id, std::string_view method, Bytes body) {
    transcript_.hostCallReply(method, body);
    write_(encodeFrame({FrameKind::Reply, id, {}, std::move(body)}));
}

void StreamHost::onModuleCall(std::string_view channel, Bytes message, ReplyCallback onReply) {
    transcript_.moduleCall(channel, message);
    const std::uint32_t id = nextId_++;
    auto call = decodeMethodCall(message);
    // Stored before the frame is written, so the entry is there however soon the reply comes.
    pending_[id] = {call.ok() ? call.value().method : std::string("?"), std::move(onReply)};
    write_(encodeFrame({FrameKind::Call, id, std::string(channel), std::move(message)}));
}

}  // namespace sdkui

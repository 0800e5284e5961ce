#pragma once

#include <QDir>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/stream_frame.h"
#include "preview_commands.h"
#include "sdkui/module.h"
#include "transcript.h"

namespace sdkui {

// Lets a host in another process drive the module over a byte stream of frames: its calls on
// "sdkui/interop" and "sdkui/navigation" reach the module, "sdkui/preview" runs the automation
// commands, and the module's own calls go out as frames whose replies come back by id.
class StreamHost : public QObject {
    Q_OBJECT

public:
    using Writer = std::function<void(const Bytes&)>;

    StreamHost(Writer write, Transcript& transcript, const QDir& outputFolder,
               std::optional<std::pair<double, double>> size);
    ~StreamHost() override;

    [[nodiscard]] Module& module() { return *module_; }

    // Feeds bytes read from the stream.
    void receive(ByteView bytes);

signals:
    // The host asked to quit, or the stream cannot be read any further.
    void finished();

private:
    void onFrame(const Frame& frame);
    void onModuleCall(std::string_view channel, Bytes message, ReplyCallback onReply);
    void reply(std::uint32_t id, std::string_view method, Bytes body);

    Writer write_;
    Transcript& transcript_;
    FrameReader reader_;
    std::unique_ptr<Module> module_;
    std::unique_ptr<PreviewCommands> commands_;
    std::map<std::uint32_t, std::pair<std::string, ReplyCallback>> pending_;
    std::uint32_t nextId_ = 1;
    bool finished_ = false;
};

}  // namespace sdkui

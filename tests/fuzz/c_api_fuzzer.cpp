// libFuzzer target for the C interface as a careless game uses it: the input is a program of
// calls in any order (create, start, push, pop, hand in bytes, answer, answer again, destroy,
// pump the loop) whose sink answers at once, later, twice, never, or destroys the module from
// inside the call. Whatever the order, nothing may crash, read freed memory or leak.

#include <QGuiApplication>
#include <QQuickWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "sdkui/sdkui.h"

namespace {

// Reads the program: one byte an operation, its operands after it; zeros past the end.
class Program {
public:
    explicit Program(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    [[nodiscard]] bool done() const { return at_ >= bytes_.size(); }
    std::uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    std::span<const std::uint8_t> take(std::size_t size) {
        const std::size_t available = std::min(size, bytes_.size() - std::min(at_, bytes_.size()));
        const auto taken = bytes_.subspan(std::min(at_, bytes_.size()), available);
        at_ += available;
        return taken;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

constexpr std::array kRoutes{"/loading", "/notice", "/legacyupgraderequest", "/nowhere", ""};
constexpr std::array kChannels{"sdkui/interop", "sdkui/navigation", "elsewhere"};
constexpr std::uint8_t kNullReply[] = {0x00, 0x00};
constexpr std::size_t kModules = 2;

// How the sink treats the calls it gets; set by the program as it goes.
enum class Answer : std::uint8_t { Later, AtOnce, Twice, DestroyInside };

struct Game {
    std::array<sdkui_module*, kModules> modules{};
    std::vector<sdkui_pending_reply*> pending;
    Answer answer = Answer::Later;
    std::size_t destroying = 0;
};

void destroy(Game& game, std::size_t index) {
    sdkui_destroy(game.modules[index]);
    game.modules[index] = nullptr;
}

void sink(const char*, const std::uint8_t*, std::size_t, sdkui_pending_reply* reply,
          void* userData) {
    auto& game = *static_cast<Game*>(userData);
    switch (game.answer) {
        case Answer::Later:
            if (game.pending.size() < 64) {
                game.pending.push_back(reply);
            }
            break;
        case Answer::Twice:
            (void)sdkui_reply(reply, kNullReply, sizeof kNullReply);
            [[fallthrough]];
        case Answer::AtOnce:
            (void)sdkui_reply(reply, kNullReply, sizeof kNullReply);
            break;
        case Answer::DestroyInside:
            game.answer = Answer::Later;
            destroy(game, game.destroying);
            break;
    }
}

void run(Program& program, Game& game) {
    while (!program.done()) {
        const std::uint8_t operation = program.next();
        const std::size_t index = program.next() % kModules;
        sdkui_module* module = game.modules[index];
        switch (operation % 10) {
            case 0:
                if (module == nullptr) {
                    game.modules[index] = sdkui_create(sink, &game);
                    (void)sdkui_set_view_size(game.modules[index], 375, 812);
                }
                break;
            case 1:
                (void)sdkui_start(module, kRoutes[program.next() % kRoutes.size()]);
                break;
            case 2:
                (void)sdkui_push_route(module, kRoutes[program.next() % kRoutes.size()]);
                break;
            case 3:
                (void)sdkui_pop_route(module);
                break;
            case 4: {
                const char* channel = kChannels[program.next() % kChannels.size()];
                const auto message = program.take(program.next());
                (void)sdkui_handle_message(module, channel, message.data(), message.size(), nullptr,
                                           nullptr);
                break;
            }
            case 5:
                // Answers a kept call, possibly one answered already or of a destroyed module.
                if (!game.pending.empty()) {
                    const auto reply = program.take(program.next() % 16);
                    (void)sdkui_reply(game.pending[program.next() % game.pending.size()],
                                      reply.data(), reply.size());
                }
                break;
            case 6:
                destroy(game, index);
                break;
            case 7:
                (void)sdkui_process_events(0);
                break;
            case 8:
                game.answer = static_cast<Answer>(program.next() % 4);
                game.destroying = index;
                break;
            default:
                (void)sdkui_set_keyboard_height(module, program.next());
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return sdkui_init_application(argc, *argv) == SDKUI_OK ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game game;
    Program program({data, size});
    run(program, game);
    for (std::size_t index = 0; index < kModules; ++index) {
        destroy(game, index);
    }
    // Modules destroyed inside a call are freed by the loop.
    (void)sdkui_process_events(0);
    return 0;
}

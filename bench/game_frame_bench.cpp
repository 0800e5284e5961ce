// What a game pays per frame for the module drawn into its own frame: the module's turn of the
// event loop when nothing happens, and a frame of the turning spinner drawn into pixels or into
// an OpenGL texture or a Vulkan image, with the share of the frame it changed. Prints one line of
// JSON; run_bench.py compares it with the module's own window and with Qt's own event loop turn.
//
// Also, into pixels: the frames of a page fading in and out, and a state map from its bytes to
// the frame that shows it.
//
// Usage: game_frame_bench pump | pixels RATIO | texture RATIO | vulkan RATIO | fade RATIO |
//        state RATIO | state RATIO bgra (into BGRA pixels)

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

#include "measurement.h"
#include "scenario_host.h"
#include "sdkui/codec.h"
#include "sdkui/module.h"
#include "sdkui/sdkui.h"
#ifdef SDKUI_BENCH_VULKAN
#include "tools/driver/game_vulkan.h"
#endif

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 812;
constexpr int kFrames = 300;
constexpr int kPumps = 20000;

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

// A module in a game frame showing a route; the host answers every call with null.
sdkui::Module makeModule() {
    return sdkui::Module(
        [](std::string_view, sdkui::Bytes, const sdkui::ReplyCallback& onReply) {
            onReply(sdkui::encodeSuccessReply(nullptr));
        },
        sdkui::Presentation::GameFrame);
}

void showLoading(sdkui::Module& module) {
    module.start("/loading");
    module.handleMessage(sdkui::kInteropChannelName,
                         sdkui::encodeMethodCall(
                             {"LoadingScreen.setState", sdkui::Value::Map{{"status", "Loading"}}}),
                         {});
}

int pump() {
    sdkui::Module module = makeModule();
    module.start("/notice");
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    for (int i = 0; i < 50; ++i) {
        module.renderPixels(pixels.data(), kWidth, kHeight, kWidth * 4);
        sdkui_process_events(5);
    }
    std::vector<double> ours;
    std::vector<double> qts;
    QElapsedTimer clock;
    for (int i = 0; i < kPumps; ++i) {
        clock.start();
        sdkui_process_events(0);
        ours.push_back(double(clock.nsecsElapsed()) / 1000);
        clock.start();
        QCoreApplication::processEvents();
        qts.push_back(double(clock.nsecsElapsed()) / 1000);
    }
    std::printf(
        "{\"pump_p50_us\": %.2f, \"pump_p99_us\": %.2f, \"qt_p50_us\": %.2f, \"qt_p99_us\": "
        "%.2f}\n",
        percentile(ours, 0.5), percentile(ours, 0.99), percentile(qts, 0.5), percentile(qts, 0.99));
    return 0;
}

template <typename Draw>
int spinnerFrames(sdkui::Module& module, double ratio, Draw draw) {
    module.setDevicePixelRatio(ratio);
    showLoading(module);
    for (int i = 0; i < 10; ++i) {
        draw();
        sdkui_process_events(16);
    }
    std::vector<double> work;
    std::vector<double> changedShare;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < kFrames; ++i) {
        sdkui_process_events(0);
        const double start = bench::cpuMs();
        draw();
        work.push_back(bench::cpuMs() - start);
        sdkui::FrameRect changed;
        module.changedRect(changed);
        changedShare.push_back(double(changed.width) * changed.height /
                               (kWidth * ratio * kHeight * ratio));
        QThread::msleep(16);
    }
    const double totalWork = std::accumulate(work.begin(), work.end(), 0.0);
    std::printf(
        "{\"work_p50_ms\": %.3f, \"work_p99_ms\": %.3f, \"changed_share\": %.4f, "
        "\"work_per_s_ms\": %.3f}\n",
        percentile(work, 0.5), percentile(work, 0.99), percentile(changedShare, 0.5),
        totalWork / double(elapsed.nsecsElapsed()) * 1e9);
    return 0;
}

int pixels(double ratio) {
    sdkui::Module module = makeModule();
    const int width = int(kWidth * ratio);
    const int height = int(kHeight * ratio);
    std::vector<std::uint8_t> buffer(std::size_t(width) * height * 4);
    return spinnerFrames(module, ratio,
                         [&] { module.renderPixels(buffer.data(), width, height, width * 4); });
}

// A module in a game frame drawn into a buffer of the game's at a ratio, in RGBA or BGRA, its
// screens' states from their shipped scenarios.
class PixelGame {
public:
    PixelGame(double ratio, bool bgra)
        : host_(sdkui::Presentation::GameFrame),
          bgra_(bgra),
          width_(int(kWidth * ratio)),
          height_(int(kHeight * ratio)),
          buffer_(std::size_t(width_) * std::size_t(height_) * 4) {
        host_.module().setDevicePixelRatio(ratio);
    }

    [[nodiscard]] bench::ScenarioHost& host() { return host_; }

    // Shows a route and lets its first frames settle.
    std::string show(const std::string& route) {
        const std::string type = host_.addState(route);
        host_.module().start(route);
        for (int i = 0; i < 20; ++i) {
            draw();
            sdkui_process_events(16);
        }
        return type;
    }

    void draw() {
        if (bgra_) {
            host_.module().renderBgraPixels(buffer_.data(), width_, height_, width_ * 4);
        } else {
            host_.module().renderPixels(buffer_.data(), width_, height_, width_ * 4);
        }
    }

private:
    bench::ScenarioHost host_;
    bool bgra_;
    int width_;
    int height_;
    std::vector<std::uint8_t> buffer_;
};

// Frames while the options page fades in over the notice and out again, at 60 frames a second:
// each frame's work, and all the process's CPU time over the fades (the page made, its picture
// decoded on a thread, the frames) per second of fading, as the own window's is counted.
int fadeFrames(double ratio) {
    PixelGame game(ratio, false);
    game.show("/notice");
    game.host().addState("/options");
    std::vector<double> work;
    constexpr int kFades = 10;
    const double cpuBefore = bench::cpuMs();
    for (int round = 0; round < kFades; ++round) {
        if (round % 2 == 0) {
            game.host().module().pushRoute("/options");
        } else {
            game.host().module().popRoute();
        }
        for (int frame = 0; frame < 24; ++frame) {
            sdkui_process_events(0);
            const double start = bench::cpuMs();
            game.draw();
            work.push_back(bench::cpuMs() - start);
            QThread::msleep(16);
        }
    }
    const double fadesCpu = bench::cpuMs() - cpuBefore;
    std::printf("{\"work_p50_ms\": %.3f, \"work_p99_ms\": %.3f, \"cpu_per_s_ms\": %.3f}\n",
                percentile(work, 0.5), percentile(work, 0.99),
                fadesCpu / (kFades * bench::kMoveMs) * 1000);
    return 0;
}

// A state map on the options screen with every text changed, from its bytes to the frame that
// shows it in the game's buffer.
int stateMaps(double ratio, bool bgra) {
    PixelGame game(ratio, bgra);
    const std::string type = game.show("/options");
    std::vector<double> work;
    for (int round = 1; round <= 200; ++round) {
        const double start = bench::cpuMs();
        game.host().applyState(type, round);
        game.draw();
        work.push_back(bench::cpuMs() - start);
        sdkui_process_events(0);
        QThread::msleep(5);
    }
    std::printf("{\"work_p50_ms\": %.3f, \"work_p99_ms\": %.3f}\n", percentile(work, 0.5),
                percentile(work, 0.99));
    return 0;
}

int texture(double ratio) {
    // The game's context, as a game made it, current on this thread.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::fprintf(stderr, "no OpenGL here\n");
        return 1;
    }
    QOpenGLFunctions* gl = context.functions();
    const int width = int(kWidth * ratio);
    const int height = int(kHeight * ratio);
    GLuint target = 0;
    gl->glGenTextures(1, &target);
    gl->glBindTexture(GL_TEXTURE_2D, target);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    sdkui::Module module = makeModule();
    if (!module.setFrameTarget(sdkui::FrameTarget::GlTexture)) {
        return 1;
    }
    // glFinish: the frame's cost includes the drawing itself, not only its commands.
    const int result = spinnerFrames(module, ratio, [&] {
        module.renderGlTexture(target, width, height);
        gl->glFinish();
    });
    gl->glDeleteTextures(1, &target);
    return result;
}

#ifdef SDKUI_BENCH_VULKAN
int vulkanImage(double ratio) {
    sdkui::GameVulkan vulkan(std::uint32_t(kWidth * ratio), std::uint32_t(kHeight * ratio));
    if (!vulkan.make()) {
        std::fprintf(stderr, "no Vulkan here\n");
        return 1;
    }
    sdkui::Module module = makeModule();
    if (!module.setFrameTarget(sdkui::FrameTarget::VulkanImage)) {
        return 1;
    }
    sdkui::VulkanImage target = vulkan.target(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    // The call returns with the frame complete on the queue: its cost includes the drawing.
    return spinnerFrames(module, ratio, [&] {
        module.renderVulkanImage(target);
        target.layout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    });
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const double ratio = argc > 2 ? std::atof(argv[2]) : 1;
    if (mode != "texture" && mode != "vulkan") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (mode == "pump") {
        return pump();
    }
    if (mode == "pixels" && ratio > 0) {
        return pixels(ratio);
    }
    if (mode == "texture" && ratio > 0) {
        return texture(ratio);
    }
#ifdef SDKUI_BENCH_VULKAN
    if (mode == "vulkan" && ratio > 0) {
        return vulkanImage(ratio);
    }
#endif
    if (mode == "fade" && ratio > 0) {
        return fadeFrames(ratio);
    }
    if (mode == "state" && ratio > 0) {
        return stateMaps(ratio, argc > 3 && std::string(argv[3]) == "bgra");
    }
    std::fprintf(stderr,
                 "usage: %s pump | pixels RATIO | texture RATIO | fade RATIO | state RATIO "
                 "[bgra]\n",
                 argv[0]);
    return 2;
}

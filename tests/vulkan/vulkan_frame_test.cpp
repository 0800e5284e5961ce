// A game that draws with Vulkan: its own instance, device, queue and image on whatever Vulkan the
// machine has (Mesa's lavapipe on the CPU here), the notice drawn into the image under a virtual X
// server, read back from the layout the game asked for, and a tap on its button. First it hands
// in frames no Vulkan call can take (a queue the device lacks, layouts that are none, an image
// that cannot be drawn into): each is refused and leaves nothing behind. All of it runs under
// Khronos's validation layer, which must report nothing.
// Exits 77 (skipped) where there is no Xvfb or no Vulkan device.

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sdkui/codec.h"
#include "sdkui/module.h"
#include "tools/driver/game_vulkan.h"
#include "tools/driver/virtual_display.h"

namespace {

constexpr int kSkipped = 77;
constexpr int kWidth = 375;
constexpr int kHeight = 812;
constexpr std::uint32_t kGold = 0xFFFCAF17;  // the primary button, as RGBA read back

int failures = 0;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

// Read back as RGBA bytes: in memory R, G, B, A, which a little-endian word holds as ABGR.
std::uint32_t asArgb(std::uint32_t rgba) {
    return (rgba & 0xFF00FF00U) | ((rgba & 0xFFU) << 16) | ((rgba >> 16) & 0xFFU);
}

QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Frames whose queue, layouts or usage Vulkan cannot take, as the first frames of the module:
// each refused before it reaches the driver, and none keeps the device it brought.
void refusesWhatCannotBeDrawn(sdkui::Module& module, const sdkui::GameVulkan& vulkan) {
    const sdkui::VulkanImage good = vulkan.target(VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    struct Case {
        const char* name;
        sdkui::VulkanImage frame;
    };
    std::vector<Case> cases;
    const auto add = [&](const char* name, auto change) {
        sdkui::VulkanImage frame = good;
        change(frame);
        cases.push_back({name, frame});
    };
    add("a queue family the device lacks", [](auto& f) { f.queueFamilyIndex = 99; });
    add("a queue index past its family's", [](auto& f) { f.queueIndex = 7; });
    add("another queue than the device's",
        [](auto& f) { f.queue = reinterpret_cast<void*>(std::uintptr_t(0x1234)); });
    add("a final layout of UNDEFINED", [](auto& f) { f.finalLayout = VK_IMAGE_LAYOUT_UNDEFINED; });
    add("a final layout of PREINITIALIZED",
        [](auto& f) { f.finalLayout = VK_IMAGE_LAYOUT_PREINITIALIZED; });
    add("a layout that is no layout", [](auto& f) { f.layout = 12345; });
    add("a depth layout",
        [](auto& f) { f.finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL; });
    add("an image without colour attachment usage",
        [](auto& f) { f.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT; });
    for (const Case& refused : cases) {
        check(!module.renderVulkanImage(refused.frame), refused.name);
    }
}

int run(int argc, char** argv, sdkui::GameVulkan& vulkan) {
    QGuiApplication app(argc, argv);
    std::vector<std::string> sent;
    sdkui::Module module(
        [&](std::string_view, sdkui::Bytes message, const sdkui::ReplyCallback& onReply) {
            if (auto call = sdkui::decodeMethodCall(message); call.ok()) {
                sent.push_back(call.value().method);
            }
            onReply(sdkui::encodeSuccessReply(nullptr));
        },
        sdkui::Presentation::GameFrame);
    check(module.setFrameTarget(sdkui::FrameTarget::VulkanImage), "Vulkan images are a target");
    module.start("/notice");
    refusesWhatCannotBeDrawn(module, vulkan);
    module.handleMessage(
        sdkui::kInteropChannelName,
        sdkui::encodeMethodCall(
            {"NoticeScreen.setState", sdkui::Value::Map{{"heading", "Servers under maintenance"},
                                                        {"button1", "Check again"},
                                                        {"button1style", "primary"},
                                                        {"button1action", "retry"}}}),
        {});
    sdkui::VulkanImage target = vulkan.target(VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    for (int frame = 0; frame < 5; ++frame) {
        check(module.renderVulkanImage(target), "a frame is drawn into the image");
        target.layout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
        QCoreApplication::processEvents();
    }
    sdkui::FrameRect changed;
    check(module.changedRect(changed), "the changed rectangle is known");

    const QQuickItem* button = findItem(module.window()->contentItem(), "noticeButton1");
    check(button != nullptr && button->isVisible(), "the notice shows its button");
    if (button == nullptr) {
        return 1;
    }
    const QRectF box = button->mapRectToScene(button->boundingRect());
    const std::vector<std::uint32_t> pixels = vulkan.read();
    const auto at = [&](double x, double y) {
        return asArgb(pixels[std::size_t(y) * kWidth + std::size_t(x)]);
    };
    check(at(box.left() + 8, box.center().y()) == kGold, "the button is gold");
    // The right way up: the first row is the top of the view, where the button is not.
    check(at(box.left() + 8, kHeight - 1 - box.center().y()) != kGold,
          "the image is not upside down");

    module.pointer(sdkui::PointerPhase::Down, 1, box.center().x(), box.center().y());
    module.pointer(sdkui::PointerPhase::Up, 1, box.center().x(), box.center().y());
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
        (void)module.renderVulkanImage(target);
    }
    check(std::find(sent.begin(), sent.end(), "retry") != sent.end(),
          "a tap sends the button's action");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    sdkui::VirtualDisplay display;
    if (!display.start()) {
        std::puts("skipped: no Xvfb to run Qt's Vulkan renderer in");
        return kSkipped;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = kSkipped;
    sdkui::GameVulkan vulkan(kWidth, kHeight);
    if (vulkan.make(true)) {
        if (!vulkan.validated) {
            std::puts("no validation layer here (scripts/bootstrap.sh installs it)");
        }
        result = run(argc, argv, vulkan);
        // Counted once the module is gone: its teardown on the device is checked too.
        if (vulkan.validationMessages != 0) {
            std::fprintf(stderr, "FAIL: the validation layer reported %d messages\n",
                         vulkan.validationMessages);
            result = 1;
        }
    } else {
        std::puts("skipped: no Vulkan device here (scripts/bootstrap.sh installs lavapipe)");
    }
    return result;
}

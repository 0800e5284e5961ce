#include <QtCore/private/qhooks_p.h>
#include <malloc.h>
#include <QCoreApplication>
#include <QTest>
#include <array>
#include <atomic>
#include <string_view>
#include <vector>

#include "screens/screen_table.h"
#include "sdkui/codec.h"
#include "sdkui/module.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// Every QObject alive in the process, counted through Qt's own hooks for debugging tools.
std::atomic<long> liveObjects{0};

void objectAdded(QObject* /*object*/) {
    ++liveObjects;
}

void objectRemoved(QObject* /*object*/) {
    --liveObjects;
}

// The bytes the process holds from the heap: what a leak grows, without the pages the allocator
// keeps from freed memory, which vary from run to run with how freed chunks fall.
long heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return long(heap.uordblks + heap.hblkhd);
}

constexpr std::array kRatios{1.0, 2.0, 3.0};
constexpr int kWidth = 375;
constexpr int kHeight = 812;

// One visit, as a game that makes a module for each one does: made, started, drawn into pixels
// for a few frames (the page's fade and pictures included), destroyed.
void visit(std::string_view route, double ratio, std::vector<std::uint8_t>& pixels) {
    const int wide = int(kWidth * ratio);
    const int high = int(kHeight * ratio);
    pixels.resize(std::size_t(wide) * std::size_t(high) * 4);
    {
        Module module([](std::string_view, const Bytes&,
                         const ReplyCallback& reply) { reply(encodeSuccessReply(nullptr)); },
                      Presentation::GameFrame);
        QVERIFY(module.setDevicePixelRatio(ratio));
        QVERIFY(module.start(route));
        for (int frame = 0; frame < 4; ++frame) {
            QCoreApplication::processEvents();
            QVERIFY(module.renderPixels(pixels.data(), wide, high, wide * 4));
        }
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// A game that lives with the module for hours makes one per visit: every route at every phone
// ratio, many times over, leaves no Qt object and next to no memory behind.
class ModuleCyclesTest : public UiTestCase {
    Q_OBJECT

private slots:
    void manyModulesLeaveNothingBehind() {
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&objectAdded);
        qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&objectRemoved);
        std::vector<std::uint8_t> pixels;
        // Warm-up: Qt's caches of faces, glyphs, types and pictures fill once a process.
        for (int round = 0; round < 2; ++round) {
            for (const Screen& screen : kScreens) {
                for (const double ratio : kRatios) {
                    visit(screen.route, ratio, pixels);
                }
            }
        }
        const long objectsBefore = liveObjects;
        const long heapBefore = heapInUse();
        constexpr int kRounds = 5;
        for (int round = 0; round < kRounds; ++round) {
            for (const Screen& screen : kScreens) {
                for (const double ratio : kRatios) {
                    visit(screen.route, ratio, pixels);
                }
            }
        }
        const long grown = heapInUse() - heapBefore;
        qInfo("%d visits: %ld Qt objects and %ld KB more", int(kRounds * kScreens.size() * 3),
              liveObjects - objectsBefore, grown >> 10);
        QCOMPARE(liveObjects - objectsBefore, 0L);
        QVERIFY2(grown < 256L << 10, qPrintable(QString::number(grown >> 10)));
    }
};

int main(int argc, char** argv) {
    return runUiTest<ModuleCyclesTest>(argc, argv);
}
#include "module_cycles_test.moc"

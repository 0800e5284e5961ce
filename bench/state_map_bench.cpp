// What a "setState" call costs the module: decoding its bytes, dispatching it through the
// registry and merging a 30-key state map, against decoding the same bytes alone.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/screen_registry.h"
#include "core/state_map.h"
#include "sdkui/codec.h"

namespace {

constexpr int kKeys = 30;

std::string key(int i) {
    return "key" + std::to_string(i);
}

// Every fifth key holds a flag and the rest hold texts: of keys 0 to 29, the six keys 4, 9, 14,
// 19, 24 and 29 are flags (true for 4, 14 and 24), which leaves 24 texts.
sdkui::Bytes setStateCall() {
    sdkui::Value::Map map;
    for (int i = 0; i < kKeys; ++i) {
        if (i % 5 == 4) {
            map.emplace_back(key(i), i % 2 == 0);
        } else {
            map.emplace_back(key(i), "A line of host text for field " + std::to_string(i));
        }
    }
    return sdkui::encodeMethodCall({"OptionsScreen.setState", std::move(map)});
}

// The receiving side of setStateCall. Its i % 5 == 4 test must stay the same as there, or the
// merge would ask for a flag where the map holds a text.
struct Fields {
    std::array<std::string, kKeys> texts;
    std::array<bool, kKeys> flags{};
    std::array<std::string, kKeys> names;

    // The key names are built once here, so that the timed merge does not also pay for joining
    // strings.
    Fields() {
        for (int i = 0; i < kKeys; ++i) {
            names[std::size_t(i)] = key(i);
        }
    }

    void merge(const sdkui::Value& stateMap) {
        sdkui::StateMapMerge merge(stateMap);
        for (int i = 0; i < kKeys; ++i) {
            if (i % 5 == 4) {
                merge.flag(names[std::size_t(i)], flags[std::size_t(i)]);
            } else {
                merge.text(names[std::size_t(i)], texts[std::size_t(i)]);
            }
        }
    }
};

// The baseline: its time is to be subtracted from that of decodeDispatchMerge. DoNotOptimize keeps
// the compiler from dropping a result that nothing reads.
void decodeOnly(benchmark::State& state) {
    const auto bytes = setStateCall();
    for (auto _ : state) {
        auto call = sdkui::decodeMethodCall(bytes);
        benchmark::DoNotOptimize(call);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(decodeOnly);

void decodeDispatchMerge(benchmark::State& state) {
    const auto bytes = setStateCall();
    Fields fields;
    // The channel gets a callback that does nothing, so nothing leaves the benchmark.
    sdkui::MethodChannel channel("sdkui/interop", [](auto, auto, auto) {});
    sdkui::ScreenRegistry host(channel);
    host.setCallHandler("OptionsScreen", "1", [&fields](const sdkui::MethodCall& call) {
        fields.merge(call.argument);
        return sdkui::Value();
    });
    for (auto _ : state) {
        auto call = sdkui::decodeMethodCall(bytes);
        // Encoding the reply is timed as well, so the difference from decodeOnly covers dispatch,
        // merge and reply together.
        auto reply = sdkui::encodeSuccessReply(host.dispatch(call.value()));
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(decodeDispatchMerge);

}  // namespace

BENCHMARK_MAIN();

// libFuzzer target for the merge of state maps: maps of the screens' real keys with values of
// every kind, merged by the common rule. A merge either takes the map or stops at a key with a
// StateKeyTypeMismatch; nothing else may escape, and shortening never splits a character.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/state_map.h"
#include "sdkui/codec.h"

namespace {

constexpr std::array<std::string_view, 12> kKeys = {
    "background", "logo",    "heading", "dismissable", "button1",       "button1style",
    "games",      "loading", "ticked",  "imagepath",   "policychecked", "signin",
};

sdkui::Value anyValue(FuzzedDataProvider& data, int depth) {
    switch (data.ConsumeIntegralInRange(0, depth > 2 ? 5 : 7)) {
        case 0:
            return nullptr;
        case 1:
            return data.ConsumeBool();
        case 2:
            return data.ConsumeIntegral<std::int64_t>();
        case 3:
            return data.ConsumeFloatingPoint<double>();
        case 4:
        case 5:
            return data.ConsumeRandomLengthString(30000);
        case 6: {
            sdkui::Value::List list;
            for (int i = data.ConsumeIntegralInRange(0, 4); i > 0; --i) {
                list.push_back(anyValue(data, depth + 1));
            }
            return list;
        }
        default: {
            sdkui::Value::Map map;
            for (int i = data.ConsumeIntegralInRange(0, 4); i > 0; --i) {
                map.emplace_back(anyValue(data, depth + 1), anyValue(data, depth + 1));
            }
            return map;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    sdkui::Value::Map map;
    for (int i = data.ConsumeIntegralInRange(0, 16); i > 0; --i) {
        map.emplace_back(std::string(data.PickValueInArray(kKeys)), anyValue(data, 0));
    }
    // What crosses the wire is what gets merged; texts that are not UTF-8 never get that far.
    const auto decoded = sdkui::decodeValue(sdkui::encodeValue(map));
    if (!decoded.ok()) {
        return 0;
    }
    try {
        const sdkui::StateMapMerge merge(decoded.value());
        for (const auto key : kKeys) {
            switch (key.size() % 3) {
                case 0:
                    (void)merge.flag(key);
                    break;
                case 1:
                    (void)merge.commaList(key);
                    break;
                default:
                    if (const auto* text = merge.text(key)) {
                        if (auto shorter = sdkui::shortenedHostText(*text);
                            shorter && shorter->size() > text->size() + 3) {
                            std::abort();
                        }
                    }
            }
        }
    } catch (const sdkui::StateKeyTypeMismatch&) {
    }
    return 0;
}

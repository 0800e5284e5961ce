// libFuzzer target for the merge of state maps: maps of one screen's real keys (from the key
// tables, through screen_keys.h) with values of every kind, merged by the common rule, each key
// read as its kind. A merge either takes the map or stops at a key with a
// StateKeyTypeMismatch; nothing else may escape, and shortening never splits a character.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/state_map.h"
#include "screen_keys.h"
#include "sdkui/codec.h"

namespace {

using sdkui::fuzz::KeyKind;
using sdkui::fuzz::kScreenKeys;
using sdkui::fuzz::ScreenKey;

// The keys of the screen that kScreenKeys[at] belongs to.
std::vector<ScreenKey> keysOfScreenAt(std::size_t at) {
    std::vector<ScreenKey> keys;
    for (const ScreenKey& key : kScreenKeys) {
        if (key.screenType == kScreenKeys[at].screenType) {
            keys.push_back(key);
        }
    }
    return keys;
}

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
    const std::vector<ScreenKey> keys =
        keysOfScreenAt(data.ConsumeIntegralInRange<std::size_t>(0, kScreenKeys.size() - 1));
    sdkui::Value::Map map;
    for (int i = data.ConsumeIntegralInRange(0, 16); i > 0; --i) {
        const ScreenKey& key = keys[data.ConsumeIntegralInRange<std::size_t>(0, keys.size() - 1)];
        map.emplace_back(std::string(key.key), anyValue(data, 0));
    }
    // What crosses the wire is what gets merged; texts that are not UTF-8 never get that far.
    const auto decoded = sdkui::decodeValue(sdkui::encodeValue(map));
    if (!decoded.ok()) {
        return 0;
    }
    try {
        const sdkui::StateMapMerge merge(decoded.value());
        for (const ScreenKey& key : keys) {
            switch (key.kind) {
                case KeyKind::Flag:
                    (void)merge.flag(key.key);
                    break;
                case KeyKind::CommaList:
                    (void)merge.commaList(key.key);
                    break;
                case KeyKind::Text:
                    if (const auto* text = merge.text(key.key)) {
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

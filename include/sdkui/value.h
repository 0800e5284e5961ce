#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "export.h"

namespace sdkui {

// The bytes of an encoded message, and of a value of the wire's byte-array type.
using Bytes = std::vector<std::uint8_t>;

// One value of the binary method encoding. Every type of the wire has its own alternative, so a
// decoded message encodes back to the same bytes (integers excepted: both widths decode to
// int64 and encode in the narrowest form).
class SDKUI_EXPORT Value {
public:
    using Bytes = sdkui::Bytes;
    using Int32List = std::vector<std::int32_t>;
    using Int64List = std::vector<std::int64_t>;
    using Float32List = std::vector<float>;
    using Float64List = std::vector<double>;
    using List = std::vector<Value>;
    // Wire maps keep their order and may be keyed by any value.
    using Map = std::vector<std::pair<Value, Value>>;

    using Storage = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Bytes,
                                 Int32List, Int64List, Float64List, List, Map, Float32List>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : storage_(flag) {}
    Value(int number) : storage_(std::int64_t{number}) {}
    Value(std::int64_t number) : storage_(number) {}
    Value(double number) : storage_(number) {}
    Value(const char* text) : storage_(std::string(text)) {}
    Value(std::string_view text) : storage_(std::string(text)) {}
    Value(std::string text) : storage_(std::move(text)) {}
    Value(Bytes bytes) : storage_(std::move(bytes)) {}
    Value(Int32List list) : storage_(std::move(list)) {}
    Value(Int64List list) : storage_(std::move(list)) {}
    Value(Float32List list) : storage_(std::move(list)) {}
    Value(Float64List list) : storage_(std::move(list)) {}
    Value(List list) : storage_(std::move(list)) {}
    Value(Map map) : storage_(std::move(map)) {}

    [[nodiscard]] const Storage& storage() const { return storage_; }

    template <typename T>
    [[nodiscard]] bool is() const {
        return std::holds_alternative<T>(storage_);
    }
    template <typename T>
    [[nodiscard]] const T* as() const {
        return std::get_if<T>(&storage_);
    }
    [[nodiscard]] bool isNull() const { return is<std::nullptr_t>(); }

    // The value stored under a text key (its last one when the key repeats), or nullptr when this
    // is not a map or has no such key.
    [[nodiscard]] const Value* find(std::string_view key) const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage storage_;
};

// A short readable rendering for transcripts and console lines: "null", "true", 42, 1.5,
// "text" (quoted, escaped), [a, b], {key: value}, bytes[3] and so on.
[[nodiscard]] SDKUI_EXPORT std::string describe(const Value& value);

}  // namespace sdkui

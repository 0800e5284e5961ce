/*
 * Looks up entries of a map value by text key, and turns a value of whatever kind into readable
 * text. The text is built by one recursive writer that picks a form by the stored type and sends
 * nested lists and maps back through itself, all into a single stream. The result is meant for
 * reading, not for parsing back: byte buffers show only their length and doubles are rounded.
 */
#include "sdkui/value.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace sdkui {

// Null means either that this value is not a map or that no entry has the key. The result points
// into this value's own storage, so it must not outlive the value or a change to the map.
const Value* Value::find(std::string_view key) const {
    const auto* map = as<Map>();
    if (map == nullptr) {
        return nullptr;
    }
    // A key given twice means its last value, as other decoders of this encoding read it.
    const auto last =
        std::find_if(map->rbegin(), map->rend(), [key](const std::pair<Value, Value>& entry) {
            // Keys can be of other types than text; those never match and are passed over.
            const auto* text = entry.first.as<std::string>();
            return text != nullptr && *text == key;
        });
    return last != map->rend() ? &last->second : nullptr;
}

namespace {

void quote(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                // Where char is signed, UTF-8 bytes from 0x80 up are negative (0xC3 is -61) and
                // would be escaped as control characters without the cast.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out << escaped;
                } else {
                    out << c;
                }
        }
    }
    out << '"';
}

template <typename Number>
void numberList(std::ostream& out, const char* kind, const std::vector<Number>& numbers) {
    out << kind << '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        out << (i == 0 ? "" : ", ") << +numbers[i];
    }
    out << ']';
}

void write(std::ostream& out, const Value& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out << "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out << (v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
                // The stream's default precision keeps six significant digits: 0.12345678 prints
                // as 0.123457, and the double 1.0 prints as 1, just like the integer.
                out << v;
            } else if constexpr (std::is_same_v<T, std::string>) {
                quote(out, v);
            } else if constexpr (std::is_same_v<T, Value::Bytes>) {
                out << "bytes[" << v.size() << ']';
            } else if constexpr (std::is_same_v<T, Value::Int32List>) {
                numberList(out, "int32", v);
            } else if constexpr (std::is_same_v<T, Value::Int64List>) {
                numberList(out, "int64", v);
            } else if constexpr (std::is_same_v<T, Value::Float32List>) {
                numberList(out, "float32", v);
            } else if constexpr (std::is_same_v<T, Value::Float64List>) {
                numberList(out, "float64", v);
            } else if constexpr (std::is_same_v<T, Value::List>) {
                out << '[';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    out << (i == 0 ? "" : ", ");
                    write(out, v[i]);
                }
                out << ']';
            } else {
                // Maps land here as the remaining type. Entries keep their stored order, and a
                // repeated key is written each time, though find returns only its last value.
                out << '{';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    out << (i == 0 ? "" : ", ");
                    write(out, v[i].first);
                    out << ": ";
                    write(out, v[i].second);
                }
                out << '}';
            }
        },
        value.storage());
}

}  // namespace

std::string describe(const Value& value) {
    std::ostringstream out;
    write(out, value);
    return out.str();
}

}  // namespace sdkui

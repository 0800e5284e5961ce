#pragma once

#include <QVariant>
#include <optional>

#include "core/value.h"

namespace sdkui {

// Converts what QML hands to the host into a wire value; nothing when the encoding cannot carry
// it (an object, a date, a map with a key that is not text...).
[[nodiscard]] std::optional<Value> toValue(const QVariant& variant);

[[nodiscard]] inline QString toQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace sdkui

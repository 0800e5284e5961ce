#pragma once

#include <QString>
#include <string>

namespace sdkui {

// Host texts travel as UTF-8; views take QString.
[[nodiscard]] inline QString toQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace sdkui

#include "form_field.h"

namespace sdkui {

std::uint32_t fieldBorderColour(bool hasError, bool isEmpty) {
    if (hasError) {
        return 0xFFFC5555;
    }
    return isEmpty ? 0xFF505050 : 0xFFFFAB00;
}

}  // namespace sdkui

#include "form_field.h"

namespace sdkui {

std::uint32_t fieldBorderColour(bool hasError, bool isEmpty) {
    if (hasError) {
        return palette::kErrorRed;
    }
    return isEmpty ? palette::kEmptyFieldGrey : kFormAccentColour;
}

}  // namespace sdkui

#include "form_field.h"

namespace sdkui {

std::uint32_t fieldBorderColour(bool hasError, bool isEmpty) {
    if (hasError) {
        return palette::kErrorRed;
    }
    return isEmpty ? palette::kEmptyFieldGrey : kFormAccentColour;
}

std::size_t fittingLength(std::u16string_view text, std::size_t room) {
    if (text.size() <= room) {
        return text.size();
    }
    // A high surrogate just before the cut would lose its low half.
    const bool splitsPair = room > 0 && text[room - 1] >= 0xD800 && text[room - 1] <= 0xDBFF;
    return splitsPair ? room - 1 : room;
}

}  // namespace sdkui

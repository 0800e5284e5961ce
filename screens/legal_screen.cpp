/*
 * Turns the legal screen's taps into host actions, with the tick kept here and checked by tapNext.
 */
#include "legal_screen.h"

#include <array>

namespace sdkui {

LegalLayoutValue LegalScreenState::layout(double viewWidth, double viewHeight, bool smallScreen) {
    return LegalLayoutValue(legalLayout(viewWidth, viewHeight, smallScreen));
}

void LegalScreenState::toggleTicked() {
    ticked_ = !ticked_;
    emit changed();
}

void LegalScreenState::tapLink(int number) {
    const std::array addresses{&fields_.link1url, &fields_.link2url, &fields_.link3url};
    // Numbers 1 to 3 become indexes 0 to 2, so 2 sends link2url; other numbers send nothing.
    if (number >= 1 && number <= int(addresses.size())) {
        invoke(kLegalLink, addresses[std::size_t(number - 1)]->toStdString());
    }
}

void LegalScreenState::tapNext() {
    if (ticked_) {
        invoke(kLegalNext);
    }
}

}  // namespace sdkui

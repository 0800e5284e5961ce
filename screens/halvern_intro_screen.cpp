/*
 * Turns the numbered slide fields into a list of the slides to draw, once at construction and
 * again after a merge. The layout and the gaps around the dots are computed on demand from that
 * list's size, so they cannot drift from it. The tap methods change no state here and only invoke
 * an action.
 */
#include "halvern_intro_screen.h"

#include <algorithm>
#include <array>

namespace sdkui {

void HalvernIntroScreenState::afterMerge() {
    const auto& f = fields_;
    const std::array all{
        SlideValue{f.slide1logo, f.slide1heading, f.slide1subheading, f.slide1background},
        SlideValue{f.slide2logo, f.slide2heading, f.slide2subheading, f.slide2background},
        SlideValue{f.slide3logo, f.slide3heading, f.slide3subheading, f.slide3background},
        SlideValue{f.slide4logo, f.slide4heading, f.slide4subheading, f.slide4background},
    };
    slides_.clear();
    for (const SlideValue& slide : all) {
        // A slide without a heading is dropped even if it has pictures, and later ones close up:
        // headings in 1 and 3 give two entries, slide 3 at index 1.
        if (!slide.heading.isEmpty()) {
            slides_.append(QVariant::fromValue(slide));
        }
    }
    firstSlide_ = slides_.isEmpty() ? SlideValue{} : slides_.first().value<SlideValue>();
}

HalvernIntroScreenState::Layout HalvernIntroScreenState::layout() const {
    if (!fields_.loading.isEmpty()) {
        return Layout::Loading;
    }
    return slides_.size() == 1 ? Layout::SingleSlide : Layout::Paged;
}

double HalvernIntroScreenState::gapAboveDots() const {
    return slides_.size() >= 2 ? 24 : slides_.isEmpty() ? 48 : 0;
}

double HalvernIntroScreenState::gapBelowDots() const {
    return slides_.size() >= 2 ? 24 : 0;
}

double HalvernIntroScreenState::slideMargin(double inset) {
    return std::max(inset, 24.0);
}

void HalvernIntroScreenState::tapSignIn() {
    invoke(kHalvernSignIn);
}

void HalvernIntroScreenState::tapSignUp() {
    invoke(kHalvernSignUp);
}

}  // namespace sdkui

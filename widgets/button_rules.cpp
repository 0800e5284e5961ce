/*
 * Hands QML the core's button rules: colours by state from buttonLook(), passed through argb(),
 * and height and margin by screen size from buttonBox().
 */
#include "button_rules.h"

#include "text_style_set.h"

namespace sdkui {

ButtonLookValue ButtonRules::look(bool primary, bool error, bool issue, bool disabled) {
    const ButtonLook look = buttonLook({primary, error, issue, disabled});
    return {argb(look.text), argb(look.border), argb(look.fill), argb(look.pressedFill)};
}

double ButtonRules::height(bool smallScreen) {
    return buttonBox(smallScreen).height;
}

double ButtonRules::margin(bool smallScreen) {
    return buttonBox(smallScreen).margin;
}

}  // namespace sdkui

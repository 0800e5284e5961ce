/*
 * Prepares the options menu's four button places from the merged keys, and sends button and footer
 * taps to the host.
 */
#include "options_screen.h"

#include "widgets/button_entry.h"

namespace sdkui {

QVariantList OptionsScreenState::buildEntries() const {
    const auto& f = fields_;
    // Rows stand in button order, so the first is button 1. The action name is left out because a
    // tap comes back as a number through tapButton.
    return buttonEntries({{f.button1, f.button1subtitle, f.button1style, f.button1visible},
                          {f.button2, f.button2subtitle, f.button2style, f.button2visible},
                          {f.button3, f.button3subtitle, f.button3style, f.button3visible},
                          {f.button4, f.button4subtitle, f.button4style, f.button4visible}},
                         optionsEntryLook);
}

OptionsLayoutValue OptionsScreenState::layout(double viewWidth, bool smallScreen,
                                              bool dismissable) {
    return OptionsLayoutValue(optionsLayout(viewWidth, smallScreen, dismissable));
}

void OptionsScreenState::tapButton(int number) {
    invokeNumbered(kOptionsButtons, number);
}

void OptionsScreenState::tapFooterAddress(const QString& address) {
    invoke(kOptionsFooterAddress, address.toStdString());
}

}  // namespace sdkui

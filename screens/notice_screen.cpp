/*
 * Lays the merged button keys out as a two-place list and passes taps on by number, so that list
 * carries no action names.
 */
#include "notice_screen.h"

#include "widgets/button_entry.h"

namespace sdkui {

QVariantList NoticeScreenState::buildEntries() const {
    return buttonEntries({{fields_.button1, fields_.button1subtitle, fields_.button1style},
                          {fields_.button2, fields_.button2subtitle, fields_.button2style}},
                         noticeEntryLook);
}

void NoticeScreenState::tapButton(int number) {
    invokeNumbered(kNoticeButtons, number);
}

}  // namespace sdkui

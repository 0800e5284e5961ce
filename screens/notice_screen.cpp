#include "notice_screen.h"

#include <array>

#include "widgets/button_entry.h"

namespace sdkui {

QVariantList NoticeScreenState::entries() const {
    return buttonEntries({{fields_.button1, fields_.button1subtitle, fields_.button1style},
                          {fields_.button2, fields_.button2subtitle, fields_.button2style}},
                         noticeEntryLook);
}

void NoticeScreenState::tapButton(int number) {
    const std::array actions{&fields_.button1action, &fields_.button2action};
    if (number >= 1 && number <= int(actions.size())) {
        invoke(actions[std::size_t(number - 1)]->toStdString());
    }
}

}  // namespace sdkui

import QtQuick
import Sdkui

// The legal screen's button: amber and sending "next" while the box is ticked, dark and silent
// otherwise.
Button {
    required property LegalScreenState screenState

    objectName: "legalNext"
    label: screenState.fields.next
    primary: screenState.ticked
    disabled: !screenState.ticked
    onTapped: screenState.tapNext()
}

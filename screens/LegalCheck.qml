import QtQuick
import Sdkui

// The legal screen's check line: the host's sentence beside the box that only the player ticks.
CheckLine {
    required property LegalScreenState screenState

    name: "legalCheck"
    text: screenState.fields.checkbox
    checked: screenState.ticked
    onToggled: screenState.toggleTicked()
}

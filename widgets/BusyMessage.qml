import QtQuick
import Sdkui

// What a whole screen shows while the host is busy: a white spinner, a gap of 30 and the host's
// text, centred.
Column {
    id: root

    property string text
    property string spinnerName: "busySpinner"
    property string textName: "busyText"

    Spinner {
        objectName: root.spinnerName
        // Centred exactly, as the column centres the text under it.
        x: (root.width - width) / 2
        radius: ScreenFrame.busySpinnerRadius
    }

    Gap {
        height: Spacing.large
    }

    StyledText {
        objectName: root.textName
        width: root.width
        textStyle: TextStyles.body
        text: root.text
        horizontalAlignment: Text.AlignHCenter
    }
}

import QtQuick
import Sdkui

// What a whole screen shows while the host is busy: a white spinner, a gap of 30 and the host's
// text, centred. A screen reader reads it as one progress indicator named by the text.
Column {
    id: root

    property string text
    property string spinnerName: "busySpinner"
    property string textName: "busyText"

    Accessible.role: Accessible.ProgressBar
    Accessible.name: text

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
        Accessible.ignored: true
        width: root.width
        textStyle: TextStyles.body
        text: root.text
        horizontalAlignment: Text.AlignHCenter
    }
}

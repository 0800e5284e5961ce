import QtQuick
import Sdkui

// What a whole screen shows while the host is busy: a white spinner, a gap of 30 and the host's
// text, centred.
Column {
    id: root

    property string text

    Spinner {
        objectName: "busySpinner"
        anchors.horizontalCenter: parent.horizontalCenter
        radius: Widgets.busySpinnerRadius
    }

    Item {
        width: 1
        height: 30
    }

    StyledText {
        objectName: "busyText"
        width: root.width
        textStyle: T.body
        text: root.text
        horizontalAlignment: Text.AlignHCenter
    }
}

import QtQuick
import Sdkui

// A text that reports taps on its letters, drawn in a link style.
StyledText {
    id: root

    signal tapped

    width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
    textStyle: TextStyles.documentLink
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: root.tapped()
    activeFocusOnTab: true

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }

    FocusRing {}
}

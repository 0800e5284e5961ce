import QtQuick
import Sdkui

// The ring around a control while it has the keyboard's focus, a little outside its box.
Rectangle {
    // The control it marks (the item that takes the focus) and that control's corner radius.
    property Item control: parent
    property real controlRadius

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -ScreenFrame.focusRingGap
    visible: control.activeFocus
    color: "transparent"
    radius: controlRadius > 0 ? controlRadius + ScreenFrame.focusRingGap : 0
    // No border while hidden: Qt paints the node of a hidden rounded rectangle all the same.
    border.width: visible ? ScreenFrame.focusRingWidth : 0
    border.color: ScreenFrame.focusRingColour
}

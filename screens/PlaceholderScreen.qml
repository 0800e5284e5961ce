import QtQuick
import Sdkui

// Stands in for a screen whose view comes later: shows its screen type name.
Rectangle {
    id: root

    required property string screenType

    objectName: screenType
    color: "black"

    PlaceholderScreenState {
        screenType: root.screenType
    }

    Text {
        objectName: "screenType"
        anchors.centerIn: parent
        text: root.screenType
        color: "white"
        textFormat: Text.PlainText
    }
}

import QtQuick
import Sdkui

// Stands in for every screen whose view comes later: shows its screen type name.
Rectangle {
    id: root

    objectName: screenState.screenType
    color: "black"

    PlaceholderScreenState {
        id: screenState
    }

    Text {
        objectName: "screenType"
        anchors.centerIn: parent
        text: screenState.screenType
        color: "white"
        textFormat: Text.PlainText
    }
}

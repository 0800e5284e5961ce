import QtQuick
import Sdkui

// Stands in for every screen whose view comes later: shows its screen type name.
Rectangle {
    id: root

    objectName: screenState.screenType
    color: Widgets.screenColour

    PlaceholderScreenState {
        id: screenState
    }

    Text {
        objectName: "screenType"
        anchors.centerIn: parent
        text: screenState.screenType
        color: T.defaultColour
        textFormat: Text.PlainText
    }
}

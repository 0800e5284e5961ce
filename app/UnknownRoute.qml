import QtQuick
import Sdkui

// What a route name outside the table shows.
Rectangle {
    id: root

    objectName: "unknownRoutePage"
    color: ScreenFrame.colour

    Text {
        objectName: "unknownRoute"
        anchors.centerIn: parent
        text: "unknown route"
        color: TextStyles.defaultColour
        textFormat: Text.PlainText
    }
}

import QtQuick
import Sdkui

// What a route name outside the table shows.
Rectangle {
    id: root

    objectName: "unknownRoutePage"
    color: "black"

    Text {
        objectName: "unknownRoute"
        anchors.centerIn: parent
        text: "unknown route"
        color: "white"
        textFormat: Text.PlainText
    }
}

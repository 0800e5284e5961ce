import QtQuick
import Sdkui

// The close button: the close picture at its natural size in an empty margin that does not take
// touches.
Tappable {
    id: root

    objectName: "closeButton"
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Close")

    Item {
        implicitWidth: picture.implicitWidth + 2 * Widgets.closeButtonMargin
        implicitHeight: picture.implicitHeight + 2 * Widgets.closeButtonMargin
        width: implicitWidth
        height: implicitHeight

        Image {
            id: picture

            objectName: "closePicture"
            x: Widgets.closeButtonMargin
            y: Widgets.closeButtonMargin
            source: Assets.url("assets/images/close.png")
        }
    }
}

import QtQuick
import Sdkui

// The close button: the close picture at its natural size in an empty margin that does not take
// touches.
Tappable {
    id: root

    objectName: "closeButton"
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Close")
    KeyNavigator.cancels: true

    Item {
        implicitWidth: picture.implicitWidth + 2 * ScreenFrame.closeButtonMargin
        implicitHeight: picture.implicitHeight + 2 * ScreenFrame.closeButtonMargin
        width: implicitWidth
        height: implicitHeight

        Image {
            id: picture

            objectName: "closePicture"
            x: ScreenFrame.closeButtonMargin
            y: ScreenFrame.closeButtonMargin
            source: Assets.url(Assets.closePicture)
        }
    }
}

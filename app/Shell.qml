import QtQuick
import Sdkui

// The application shell: the page stack over the whole view, sized by the view metrics, with the
// keyboard's focus moving among the controls of its pages.
Item {
    id: root

    objectName: "shell"
    width: Viewport.width
    height: Viewport.height

    KeyNavigator {
        objectName: "keyNavigator"
        anchors.fill: parent
        focus: true

        PageStack {
            objectName: "pageStack"
            anchors.fill: parent
        }
    }
}

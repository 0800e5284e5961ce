import QtQuick
import Sdkui

// The application shell: the page stack over the whole view, sized by the view metrics.
Item {
    id: root

    objectName: "shell"
    width: Viewport.width
    height: Viewport.height

    PageStack {
        objectName: "pageStack"
        anchors.fill: parent
    }
}

import QtQuick
import QtQuick.Shapes

// A check mark drawn as one white stroke, as tall as it is wide.
Shape {
    id: root

    property color color: "white"

    implicitWidth: 16
    implicitHeight: 16

    ShapePath {
        strokeColor: root.color
        strokeWidth: root.height / 8
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin

        PathPolyline {
            path: [Qt.point(root.width * 0.12, root.height * 0.55), Qt.point(root.width * 0.4, root.height * 0.82), Qt.point(root.width * 0.9, root.height * 0.2)]
        }
    }
}

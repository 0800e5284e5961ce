import QtQuick
import QtQuick.Shapes
import Sdkui

// A check mark drawn as one stroke, as tall as it is wide.
Shape {
    id: root

    property color color: TextStyles.defaultColour

    implicitWidth: CheckBoxes.markSize
    implicitHeight: CheckBoxes.markSize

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

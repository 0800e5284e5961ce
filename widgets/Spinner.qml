import QtQuick
import Sdkui

// The activity indicator: twelve ticks around a circle, fading behind the brightest one, always
// turning.
Item {
    id: root

    property real radius: 10
    property color color: TextStyles.defaultColour

    implicitWidth: radius * 2
    implicitHeight: radius * 2

    Item {
        id: ticks

        anchors.fill: parent

        Repeater {
            // Ticks only while it shows: Qt paints the node of a hidden rounded rectangle all
            // the same, and every button carries a spinner for its busy look.
            model: root.visible ? 12 : 0

            // qmllint disable unqualified
            // Qt 6.4's qmllint flags every outer id used in a delegate; the fix for that
            // (ComponentBehavior: Bound) arrives in 6.5.
            Rectangle {
                id: tick

                required property int index

                x: root.radius - tick.width / 2
                y: 0
                width: root.radius * 0.22
                height: root.radius * 0.55
                radius: tick.width / 2
                color: root.color
                opacity: 1 - tick.index / 14
                transform: Rotation {
                    origin.x: tick.width / 2
                    origin.y: root.radius
                    angle: -tick.index * 30
                }
            }
            // qmllint enable unqualified
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible
        }
    }
}

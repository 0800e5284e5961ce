import QtQuick
import Sdkui

// The intro with one slide: slide 1's background over the whole view, and along the bottom a
// band darkening to black that holds the slide's caption and the two ways in.
Item {
    id: root

    required property HalvernIntroScreenState screenState
    // The region keeps at least 24 from every edge, more where the platform's insets ask.
    readonly property real leftMargin: Math.max(Viewport.insetLeft, 24)
    readonly property real rightMargin: Math.max(Viewport.insetRight, 24)
    readonly property real bottomMargin: Math.max(Viewport.insetBottom, 24)
    readonly property real topMargin: Math.max(Viewport.insetTop, 24)

    BackgroundPicture {
        objectName: "slideBackground"
        anchors.fill: parent
        verticalAlignment: Image.AlignVCenter
        background: root.screenState.fields.slide1background
    }

    Rectangle {
        objectName: "halvernBand"
        anchors.bottom: parent.bottom
        width: root.width
        height: column.height + root.topMargin + root.bottomMargin

        gradient: Gradient {
            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: ScreenFrame.colour
            }
        }

        Column {
            id: column

            x: root.leftMargin + (root.width - root.leftMargin - root.rightMargin - width) / 2
            y: root.topMargin
            width: Math.min(400, root.width - root.leftMargin - root.rightMargin)

            HalvernSlideCaption {
                slide: root.screenState.firstSlide
                room: column.width
            }

            Gap {
                height: Spacing.medium
            }

            HalvernActions {
                width: column.width
                screenState: root.screenState
            }
        }
    }

    CloseCorner {}
}

import QtQuick
import Sdkui

// The intro with one slide: slide 1's background over the whole view, and along the bottom a
// band darkening to black that holds the slide's caption and the two ways in.
Item {
    id: root

    required property HalvernIntroScreenState screenState
    readonly property real leftMargin: screenState.slideMargin(Viewport.insetLeft)
    readonly property real rightMargin: screenState.slideMargin(Viewport.insetRight)
    readonly property real bottomMargin: screenState.slideMargin(Viewport.insetBottom)
    readonly property real topMargin: screenState.slideMargin(Viewport.insetTop)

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

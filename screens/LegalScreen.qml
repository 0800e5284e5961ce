import QtQuick
import Sdkui

// Legal acceptance over the host's background: narrow up to 550 wide, wide beyond; the close
// button while the host allows it.
Item {
    id: root

    readonly property legalLayout layout: screenState.layout(Viewport.width, Viewport.height, Viewport.smallScreen)

    objectName: "LegalScreen"

    LegalScreenState {
        id: screenState
    }

    BackgroundPicture {
        objectName: "backgroundPicture"
        anchors.fill: parent
        background: screenState.fields.background
    }

    Safe {
        anchors.fill: parent

        LegalNarrow {
            visible: !root.layout.wide
            screenState: screenState
            layout: root.layout
        }

        LegalWide {
            visible: root.layout.wide
            screenState: screenState
            layout: root.layout
        }
    }

    Safe {
        anchors.top: parent.top
        anchors.right: parent.right
        visible: screenState.fields.dismissable

        CloseX {
            onTapped: Host.dismiss()
        }
    }
}

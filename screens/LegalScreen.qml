import QtQuick
import Sdkui

// Legal acceptance over the host's background: narrow up to 550 wide, wide beyond; the close
// button while the host allows it.
Item {
    id: root

    readonly property legalLayout layout: legalState.layout(Viewport.width, Viewport.height, Viewport.smallScreen)

    objectName: "LegalScreen"

    LegalScreenState {
        id: legalState
    }

    BackgroundPicture {
        objectName: "backgroundPicture"
        anchors.fill: parent
        background: legalState.fields.background
    }

    Safe {
        anchors.fill: parent

        // One arrangement at a time: a hidden one would lay out every text again on each change.
        Loader {
            sourceComponent: root.layout.wide ? widePage : narrowPage
        }
    }

    // qmllint disable unqualified
    // Qt 6.4's qmllint flags every outer id used in a component (see Spinner.qml).
    Component {
        id: narrowPage

        LegalNarrow {
            screenState: legalState
            layout: root.layout
        }
    }

    Component {
        id: widePage

        LegalWide {
            screenState: legalState
            layout: root.layout
        }
    }
    // qmllint enable unqualified

    CloseCorner {
        visible: legalState.fields.dismissable
    }
}

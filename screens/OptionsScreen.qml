import QtQuick
import Sdkui

// The options menu: over the host's background, either the busy view (a spinner above the
// host's text) or the menu, narrow up to 550 wide and wide beyond, with the close button while
// the host allows it.
Item {
    id: root

    readonly property optionsScreenFields fields: optionsState.fields
    readonly property optionsLayout layout: optionsState.layout(Viewport.width, Viewport.smallScreen, fields.dismissable)
    readonly property bool busy: optionsState.busy

    objectName: "OptionsScreen"

    OptionsScreenState {
        id: optionsState
    }

    BackgroundPicture {
        objectName: "backgroundPicture"
        anchors.fill: parent
        background: root.fields.background
    }

    Safe {
        anchors.fill: parent
        visible: root.busy

        Item {
            BusyMessage {
                objectName: "optionsBusy"
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                text: root.fields.loading
            }
        }
    }

    Safe {
        anchors.fill: parent
        visible: !root.busy

        // One arrangement at a time: a hidden one would lay out every text again on each change.
        Loader {
            sourceComponent: root.layout.wide ? wideMenu : narrowMenu
        }
    }

    // qmllint disable unqualified
    // Qt 6.4's qmllint flags every outer id used in a component (see Spinner.qml).
    Component {
        id: narrowMenu

        OptionsNarrow {
            screenState: optionsState
            layout: root.layout
        }
    }

    Component {
        id: wideMenu

        OptionsWide {
            screenState: optionsState
            layout: root.layout
        }
    }
    // qmllint enable unqualified

    CloseCorner {
        visible: !root.busy && root.fields.dismissable
    }
}

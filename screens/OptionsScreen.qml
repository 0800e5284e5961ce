import QtQuick
import Sdkui

// The options menu: over the host's background, either the busy view (a spinner above the
// host's text) or the menu, narrow up to 550 wide and wide beyond, with the close button while
// the host allows it.
Item {
    id: root

    readonly property optionsScreenFields fields: screenState.fields
    readonly property optionsLayout layout: screenState.layout(Viewport.width, Viewport.smallScreen, fields.dismissable)
    readonly property bool busy: fields.loading !== ""

    objectName: "OptionsScreen"

    OptionsScreenState {
        id: screenState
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

        OptionsNarrow {
            visible: !root.layout.wide
            screenState: screenState
            layout: root.layout
        }

        OptionsWide {
            visible: root.layout.wide
            screenState: screenState
            layout: root.layout
        }
    }

    Safe {
        anchors.top: parent.top
        anchors.right: parent.right
        visible: !root.busy && root.fields.dismissable

        CloseX {
            onTapped: Host.dismiss()
        }
    }
}

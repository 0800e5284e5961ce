import QtQuick
import Sdkui

// The options menu: over the host's background, either the busy view (a spinner above the
// host's text) or the menu, narrow up to 550 wide and wide beyond, above the footer, with the
// close button while the host allows it.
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

        Item {
            // One arrangement at a time: a hidden one would lay out every text again on each
            // change. It takes the height the footer leaves.
            Loader {
                anchors.top: parent.top
                anchors.bottom: footer.top
                width: parent.width
                sourceComponent: root.layout.wide ? wideMenu : narrowMenu
            }

            // Across the area when narrow; when wide, a centred box of its own width.
            FooterWithUrls {
                id: footer

                objectName: "optionsFooter"
                anchors.bottom: parent.bottom
                x: (parent.width - width) / 2
                width: root.layout.wide ? Math.min(parent.width, root.layout.footerWidth) : parent.width
                height: implicitHeight
                horizontalAlignment: root.layout.wide ? Text.AlignHCenter : Text.AlignLeft
                text: root.fields.footer
                onUrlTapped: address => optionsState.tapFooterAddress(address)
            }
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

import QtQuick
import Sdkui

// The upgrade request form in the shared frame: narrow up to 800 wide (a 400 column with the
// logo first), wide beyond (100 down, the logo beside a 450 column); the done view replaces the
// form while the host's closing heading is set; a gap as tall as the keyboard lets the lower
// fields scroll above it.
ScreenBackground {
    id: frame

    readonly property legacyUpgradeRequestScreenFields fields: screenState.fields
    readonly property bool wide: screenState.isWide(Viewport.width)
    readonly property bool done: screenState.done
    objectName: "LegacyUpgradeRequestScreen"
    background: fields.background
    dismissable: fields.dismissable
    verticalAlignment: ContentColumn.Center
    horizontalAlignment: ContentColumn.Center

    LegacyUpgradeRequestScreenState {
        id: screenState
    }

    Item {
        objectName: "upgradeContent"
        implicitWidth: frame.wide ? 137 + 20 + 450 : 400
        implicitHeight: frame.wide ? 100 + Math.max(wideLogo.height, content.height) : content.height

        Logo {
            id: wideLogo

            objectName: "upgradeWideLogo"
            y: 100
            visible: frame.wide
            width: 137
            name: frame.fields.logo
        }

        Item {
            id: content

            objectName: "upgradeColumn"
            x: frame.wide ? 137 + 20 : 0
            y: frame.wide ? 100 : 0
            width: frame.wide ? 450 : parent.width
            height: frame.done ? doneView.implicitHeight : form.implicitHeight

            UpgradeForm {
                id: form

                width: content.width
                visible: !frame.done
                showLogo: !frame.wide
                screenState: screenState
                onFocusedField: field => {
                    frame.keptInView = field;
                    frame.reveal(field);
                }
            }

            UpgradeDone {
                id: doneView

                width: content.width
                visible: frame.done
                showLogo: !frame.wide
                fields: frame.fields
            }
        }
    }

    Item {
        objectName: "keyboardGap"
        implicitHeight: Viewport.keyboardHeight
    }
}

import QtQuick
import Sdkui

// The upgrade request form in the shared frame: narrow up to 800 wide (a 400 column with the
// logo first), wide beyond (100 down, the logo beside a 450 column); the done view replaces the
// form while the host's closing heading is set; a gap as tall as the keyboard lets the lower
// fields scroll above it.
ScreenBackground {
    id: frame

    readonly property legacyUpgradeRequestScreenFields fields: screenState.fields
    readonly property upgradeLayout layout: screenState.layout(Viewport.width)
    readonly property bool wide: layout.wide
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
        implicitWidth: frame.layout.contentWidth
        implicitHeight: frame.layout.top + (frame.wide ? Math.max(wideLogo.height, content.height) : content.height)

        Logo {
            id: wideLogo

            objectName: "upgradeWideLogo"
            y: frame.layout.top
            visible: frame.wide
            width: frame.layout.logoWidth
            name: frame.fields.logo
        }

        Item {
            id: content

            objectName: "upgradeColumn"
            x: frame.wide ? frame.layout.logoWidth + frame.layout.logoGap : 0
            y: frame.layout.top
            width: frame.wide ? frame.layout.columnWidth : parent.width
            height: frame.done ? doneView.implicitHeight : form.implicitHeight

            UpgradeForm {
                id: form

                width: content.width
                visible: !frame.done
                showLogo: !frame.wide
                logoWidth: frame.layout.logoWidth
                screenState: screenState
                onFocusedField: field => {
                    frame.keptInView = field;
                    frame.reveal(field);
                }
            }

            // Made only while the host shows it: most players never see it.
            Loader {
                id: doneView

                width: content.width
                active: frame.done

                // qmllint disable unqualified
                // Qt 6.4's qmllint flags every outer id used in a component (see Spinner.qml).
                sourceComponent: UpgradeDone {
                    showLogo: !frame.wide
                    logoWidth: frame.layout.logoWidth
                    fields: frame.fields
                }
                // qmllint enable unqualified
            }
        }
    }

    Item {
        objectName: "keyboardGap"
        implicitHeight: Viewport.keyboardHeight
    }
}

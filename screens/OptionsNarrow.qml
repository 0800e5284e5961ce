import QtQuick
import Sdkui

// The options menu up to 550 wide: one left-aligned column centred in the height the footer
// leaves (scrolling when taller), then the footer, left-aligned.
Item {
    id: root

    required property OptionsScreenState screenState
    required property optionsLayout layout

    Flickable {
        id: main

        anchors.top: parent.top
        anchors.bottom: footer.top
        width: root.width
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column

            y: (main.contentHeight - implicitHeight) / 2
            width: main.width

            OptionsTexts {
                width: column.width
                fields: root.screenState.fields
                layout: root.layout
            }

            Gap {
                height: root.layout.gapAfterSubheading
            }

            OptionsButtons {
                width: column.width
                screenState: root.screenState
                layout: root.layout
            }

            Gap {
                height: Spacing.medium
            }
        }
    }

    FooterWithUrls {
        id: footer

        objectName: "optionsFooter"
        anchors.bottom: parent.bottom
        width: root.width
        height: implicitHeight
        text: root.screenState.fields.footer
        onUrlTapped: address => root.screenState.tapFooterAddress(address)
    }
}

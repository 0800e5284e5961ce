import QtQuick
import Sdkui

// The options menu beyond 550 wide: the text column and the button column side by side, centred
// on each other and in the height the footer leaves (scrolling when taller), then the footer
// centred in its box.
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
        contentHeight: Math.max(height, row.height)
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: row

            x: (main.width - width) / 2
            y: (main.contentHeight - height) / 2
            width: 2 * root.layout.columnWidth + root.layout.columnGap
            height: Math.max(texts.implicitHeight, buttons.implicitHeight)

            OptionsTexts {
                id: texts

                y: (row.height - implicitHeight) / 2
                width: root.layout.columnWidth
                fields: root.screenState.fields
                layout: root.layout
            }

            OptionsButtons {
                id: buttons

                x: root.layout.columnWidth + root.layout.columnGap
                y: (row.height - implicitHeight) / 2
                width: root.layout.columnWidth
                height: implicitHeight
                screenState: root.screenState
                layout: root.layout
            }
        }
    }

    FooterWithUrls {
        id: footer

        objectName: "optionsFooter"
        anchors.bottom: parent.bottom
        x: (root.width - width) / 2
        width: Math.min(root.width, root.layout.footerWidth)
        height: implicitHeight
        horizontalAlignment: Text.AlignHCenter
        text: root.screenState.fields.footer
        onUrlTapped: address => root.screenState.tapFooterAddress(address)
    }
}

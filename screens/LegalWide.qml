import QtQuick
import Sdkui

// The legal screen beyond 550 wide: a column W wide centred on both axes (scrolling when
// taller): the logo, the text and link blocks side by side, then the check box line and the
// button at the right end.
Flickable {
    id: root

    required property LegalScreenState screenState
    required property legalLayout layout

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight)
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column

        x: (root.width - width) / 2
        y: (root.contentHeight - implicitHeight) / 2
        width: root.layout.contentWidth

        LegalLogo {
            width: column.width
            fields: root.screenState.fields
            layout: root.layout
        }

        Item {
            width: column.width
            height: Math.max(texts.implicitHeight, links.implicitHeight)

            LegalTexts {
                id: texts

                width: root.layout.blockWidth
                fields: root.screenState.fields
                layout: root.layout
            }

            LegalLinks {
                id: links

                x: root.layout.blockWidth + root.layout.blockGap
                width: root.layout.blockWidth
                screenState: root.screenState
            }
        }

        Gap {
            height: Spacing.medium
        }

        LegalCheck {
            width: column.width
            screenState: root.screenState
        }

        Gap {
            height: Spacing.medium
        }

        Item {
            width: column.width
            height: next.height

            LegalNext {
                id: next

                x: parent.width - width
                width: root.layout.buttonWidth
                screenState: root.screenState
            }
        }
    }
}

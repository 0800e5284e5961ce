import QtQuick
import Sdkui

// The legal screen up to 550 wide: one left-aligned column centred in the height (scrolling when
// taller): logo, texts, 30, links, 20, check box line, 40, the button across the column.
Flickable {
    id: root

    required property LegalScreenState screenState
    required property legalLayout layout

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight)
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column

        y: (root.contentHeight - implicitHeight) / 2
        width: root.width

        LegalLogo {
            width: column.width
            fields: root.screenState.fields
            layout: root.layout
        }

        LegalTexts {
            width: column.width
            fields: root.screenState.fields
            layout: root.layout
        }

        Gap {
            height: Spacing.large
        }

        LegalLinks {
            width: column.width
            screenState: root.screenState
        }

        Gap {
            height: Spacing.medium
        }

        LegalCheck {
            width: column.width
            screenState: root.screenState
        }

        Gap {
            height: Spacing.extraLarge
        }

        LegalNext {
            width: column.width
            screenState: root.screenState
        }
    }
}

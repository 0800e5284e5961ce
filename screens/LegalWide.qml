import QtQuick
import Sdkui

// The legal screen beyond 550 wide: a column W wide centred on both axes (scrolling when
// taller): the logo, the text and link blocks side by side, then the check box line and the
// button at the right end.
ScrollingColumn {
    id: root

    required property LegalScreenState screenState
    required property legalLayout layout

    columnWidth: layout.contentWidth

    LegalLogo {
        width: root.columnWidth
        fields: root.screenState.fields
        layout: root.layout
    }

    Item {
        width: root.columnWidth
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
        width: root.columnWidth
        screenState: root.screenState
    }

    Gap {
        height: Spacing.medium
    }

    Item {
        width: root.columnWidth
        height: next.height

        LegalNext {
            id: next

            x: parent.width - width
            width: root.layout.buttonWidth
            screenState: root.screenState
        }
    }
}

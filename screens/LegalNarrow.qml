import QtQuick
import Sdkui

// The legal screen up to 550 wide: one left-aligned column centred in the height (scrolling when
// taller): logo, texts, 30, links, 20, check box line, 40, the button across the column.
ScrollingColumn {
    id: root

    required property LegalScreenState screenState
    required property legalLayout layout

    LegalLogo {
        width: root.columnWidth
        fields: root.screenState.fields
        layout: root.layout
    }

    LegalTexts {
        width: root.columnWidth
        fields: root.screenState.fields
        layout: root.layout
    }

    Gap {
        height: Spacing.large
    }

    LegalLinks {
        width: root.columnWidth
        screenState: root.screenState
    }

    Gap {
        height: Spacing.medium
    }

    LegalCheck {
        width: root.columnWidth
        screenState: root.screenState
    }

    Gap {
        height: Spacing.extraLarge
    }

    LegalNext {
        width: root.columnWidth
        screenState: root.screenState
    }
}

import QtQuick
import Sdkui

// The options menu up to 550 wide: one left-aligned column centred in the height it is given
// (scrolling when taller).
ScrollingColumn {
    id: root

    required property OptionsScreenState screenState
    required property optionsLayout layout

    OptionsTexts {
        width: root.columnWidth
        fields: root.screenState.fields
        layout: root.layout
    }

    Gap {
        height: root.layout.gapAfterSubheading
    }

    OptionsButtons {
        width: root.columnWidth
        screenState: root.screenState
        layout: root.layout
    }

    Gap {
        height: Spacing.medium
    }
}

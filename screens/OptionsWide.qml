import QtQuick
import Sdkui

// The options menu beyond 550 wide: the text column and the button column side by side, centred
// on each other and in the height they are given (scrolling when taller).
ScrollingColumn {
    id: root

    required property OptionsScreenState screenState
    required property optionsLayout layout

    columnWidth: 2 * layout.columnWidth + layout.columnGap

    Item {
        id: row

        width: root.columnWidth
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

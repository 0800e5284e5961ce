import QtQuick
import Sdkui

// The options screen's button area: up to four entries. While the host keeps the buttons busy
// the entries keep their size and place but are drawn transparent, and a spinner layer over
// exactly their area takes every tap.
Item {
    id: root

    required property OptionsScreenState screenState
    required property optionsLayout layout
    readonly property bool busy: screenState.fields.buttonsloading

    implicitHeight: entries.implicitHeight

    Column {
        id: entries

        objectName: "optionsButtonArea"
        width: root.width
        opacity: root.busy ? 0 : 1

        Item {
            width: 1
            height: root.layout.gapAboveButtons
        }

        ButtonEntry {
            namePrefix: "optionsButton"
            entry: root.screenState.entries[0]
            onTapped: root.screenState.tapButton(entry.number)
        }

        ButtonEntry {
            namePrefix: "optionsButton"
            entry: root.screenState.entries[1]
            onTapped: root.screenState.tapButton(entry.number)
        }

        ButtonEntry {
            namePrefix: "optionsButton"
            entry: root.screenState.entries[2]
            onTapped: root.screenState.tapButton(entry.number)
        }

        ButtonEntry {
            namePrefix: "optionsButton"
            entry: root.screenState.entries[3]
            onTapped: root.screenState.tapButton(entry.number)
        }
    }

    MouseArea {
        objectName: "optionsButtonsBusy"
        anchors.fill: entries
        visible: root.busy

        Spinner {
            objectName: "optionsButtonsSpinner"
            anchors.centerIn: parent
            radius: Widgets.busySpinnerRadius
        }
    }
}

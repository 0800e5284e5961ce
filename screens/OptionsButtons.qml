import QtQuick
import Sdkui

// The options screen's button area: up to four entries. While the host keeps the buttons busy
// the entries keep their size and place but are drawn transparent, and a spinner layer over
// exactly their area takes every tap; hidden so, they take no focus and no reader's Press.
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
        enabled: !root.busy

        Gap {
            height: root.layout.gapAboveButtons
        }

        Repeater {
            // A count, not the entries: a new state map must not rebuild the buttons (and drop a
            // press held on one).
            model: root.screenState.entries.length

            // qmllint disable unqualified
            // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
            ButtonEntry {
                required property int index

                namePrefix: "optionsButton"
                entry: root.screenState.entries[index]
                onTapped: root.screenState.tapButton(entry.number)
            }
            // qmllint enable unqualified
        }
    }

    MouseArea {
        objectName: "optionsButtonsBusy"
        anchors.fill: entries
        visible: root.busy

        Spinner {
            objectName: "optionsButtonsSpinner"
            anchors.centerIn: parent
            radius: ScreenFrame.busySpinnerRadius
        }
    }
}

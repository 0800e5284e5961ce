import QtQuick
import Sdkui

// A check box and its wrapping text, top-aligned; a tap on either asks for a toggle.
Item {
    id: root

    property string text
    property bool checked
    // Object names of the parts: <name>Box and <name>Text.
    property string name

    signal toggled

    implicitHeight: Math.max(box.height, label.height)

    CheckBox {
        id: box

        objectName: root.name + "Box"
        name: root.text
        checked: root.checked
        onToggled: root.toggled()
    }

    StyledText {
        id: label

        objectName: root.name + "Text"
        // The box is named with this text.
        Accessible.ignored: true
        x: box.width + CheckBoxes.gap
        width: root.width - x
        textStyle: TextStyles.plain
        text: root.text

        MouseArea {
            anchors.fill: parent
            onClicked: root.toggled()
        }
    }
}

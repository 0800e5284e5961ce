import QtQuick
import Sdkui

// The square check box: a bordered box that shows the check mark while checked; a tap, a key or
// a screen reader's Press or Toggle asks for a toggle (the owner of the tick decides, so the tick
// shown is always the owner's).
Rectangle {
    id: root

    property bool checked
    property string name
    property color borderColour: TextStyles.defaultColour

    signal toggled

    width: CheckBoxes.size
    height: CheckBoxes.size
    color: "transparent"
    border.width: CheckBoxes.borderWidth
    border.color: borderColour
    Accessible.role: Accessible.CheckBox
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: root.toggled()
    Accessible.onPressAction: root.toggled()
    activeFocusOnTab: true

    CheckMark {
        objectName: root.objectName + "CheckMark"
        anchors.centerIn: parent
        visible: root.checked
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.toggled()
    }

    FocusRing {}
}

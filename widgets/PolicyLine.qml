import QtQuick
import Sdkui

// A check box beside a sentence whose bracketed text is a link, with an error line under it.
Item {
    id: root

    property string text
    property string error
    property bool checked

    signal toggled
    signal linkTapped

    implicitWidth: box.width + Widgets.checkBoxGap + sentence.implicitWidth
    implicitHeight: Math.max(box.height, textColumn.implicitHeight)

    Rectangle {
        id: box

        objectName: "policyBox"
        Accessible.role: Accessible.CheckBox
        Accessible.name: root.text
        Accessible.checkable: true
        Accessible.checked: root.checked
        Accessible.onToggleAction: root.toggled()
        width: Widgets.checkBoxSize
        height: Widgets.checkBoxSize
        color: "transparent"
        border.width: Widgets.checkBoxBorderWidth
        border.color: root.error === "" ? T.defaultColour : T.error.colour

        CheckMark {
            objectName: "policyCheckMark"
            anchors.centerIn: parent
            visible: root.checked
        }

        MouseArea {
            anchors.fill: parent
            onClicked: root.toggled()
        }
    }

    Column {
        id: textColumn

        x: box.width + Widgets.checkBoxGap
        width: root.width - x

        LinkedParagraph {
            id: sentence

            objectName: "policyText"
            width: parent.width
            textStyle: T.body
            text: Widgets.policyLineHtml(root.text)
            onLinkActivated: link => link === "link" ? root.linkTapped() : root.toggled()
        }

        Item {
            width: 1
            height: 5
            visible: root.error !== ""
        }

        StyledText {
            objectName: "policyError"
            width: parent.width
            visible: root.error !== ""
            textStyle: T.error
            text: root.error
        }
    }
}

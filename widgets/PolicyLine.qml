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

    implicitHeight: Math.max(box.height, textColumn.implicitHeight)

    CheckBox {
        id: box

        objectName: "policyBox"
        name: sentence.linked.plain
        checked: root.checked
        borderColour: root.error === "" ? TextStyles.defaultColour : TextStyles.error.colour
        onToggled: root.toggled()
    }

    Column {
        id: textColumn

        x: box.width + CheckBoxes.gap
        width: root.width - x

        LinkedParagraph {
            id: sentence

            objectName: "policyText"
            width: parent.width
            textStyle: TextStyles.body
            linked: Links.policyLine(root.text)
            onLinkActivated: link => link === "link" ? root.linkTapped() : root.toggled()
        }

        Gap {
            height: Spacing.tight
            visible: root.error !== ""
        }

        StyledText {
            objectName: "policyError"
            Accessible.description: box.name
            width: parent.width
            visible: root.error !== ""
            textStyle: TextStyles.error
            text: root.error
        }
    }
}

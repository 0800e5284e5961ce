import QtQuick
import Sdkui

// One entry of a form: 30 above, the heading row (amber bar, title, the required marker when
// set; never wrapping), 5, the description and 15 when there is one, the field, and the error
// with its gap of 5 when set.
Column {
    id: root

    property string title
    property string requiredText
    property string error
    // Object names of the parts: <name>Title, <name>Required, <name>Error.
    property string name
    default property alias field: fieldHolder.data
    property alias description: descriptionHolder.data

    Gap {
        height: Spacing.large
    }

    Row {
        spacing: 8

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 8

            Rectangle {
                objectName: root.name + "Bar"
                y: 4
                width: 16
                height: 4
                color: Forms.accentColour
            }
        }

        StyledText {
            id: title

            objectName: root.name + "Title"
            Accessible.role: Accessible.Heading
            anchors.verticalCenter: parent.verticalCenter
            textStyle: TextStyles.miniHeading
            text: root.title
            wrapMode: Text.NoWrap
        }

        StyledText {
            objectName: root.name + "Required"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.requiredText !== ""
            textStyle: TextStyles.error
            text: root.requiredText
            wrapMode: Text.NoWrap
        }
    }

    Gap {
        height: Spacing.tight
    }

    Column {
        id: descriptionHolder

        width: root.width
    }

    Gap {
        height: 15
        visible: descriptionHolder.children.length > 0
    }

    Column {
        id: fieldHolder

        width: root.width
    }

    Gap {
        height: Spacing.tight
        visible: root.error !== ""
    }

    StyledText {
        objectName: root.name + "Error"
        Accessible.description: root.title
        width: root.width
        visible: root.error !== ""
        textStyle: TextStyles.error
        text: root.error
    }
}

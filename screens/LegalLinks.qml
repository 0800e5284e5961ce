import QtQuick
import Sdkui

// The legal screen's link block: its heading and up to three document links, with the three
// gaps of 10 kept whether or not the links are there.
Column {
    id: root

    required property LegalScreenState screenState
    readonly property legalScreenFields fields: screenState.fields

    StyledText {
        objectName: "legalLinkHeading"
        Accessible.role: Accessible.Heading
        width: root.width
        textStyle: TextStyles.documentLinkHeading
        text: root.fields.linkheading
    }

    Repeater {
        // A count: a new state map keeps the links (and a press held on one).
        model: root.screenState.links.length

        // qmllint disable unqualified
        // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
        Column {
            id: place

            required property int index

            width: root.width

            Gap {
                height: Spacing.small
            }

            TextLink {
                objectName: "legalLink" + (place.index + 1)
                visible: text !== ""
                text: root.screenState.links[place.index]
                onTapped: root.screenState.tapLink(place.index + 1)
            }
        }
        // qmllint enable unqualified
    }
}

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
        width: root.width
        textStyle: T.documentLinkHeading
        text: root.fields.linkheading
    }

    Item {
        width: 1
        height: 10
    }

    TextLink {
        objectName: "legalLink1"
        visible: root.fields.link1 !== ""
        text: root.fields.link1
        onTapped: root.screenState.tapLink(1)
    }

    Item {
        width: 1
        height: 10
    }

    TextLink {
        objectName: "legalLink2"
        visible: root.fields.link2 !== ""
        text: root.fields.link2
        onTapped: root.screenState.tapLink(2)
    }

    Item {
        width: 1
        height: 10
    }

    TextLink {
        objectName: "legalLink3"
        visible: root.fields.link3 !== ""
        text: root.fields.link3
        onTapped: root.screenState.tapLink(3)
    }
}

import QtQuick
import Sdkui

// A message from the host: an optional logo, a heading, a body and up to two buttons, at the
// bottom of the frame in a column 400 wide (the available width where less).
ScreenBackground {
    id: root

    readonly property noticeScreenFields fields: screenState.fields

    objectName: "NoticeScreen"
    background: fields.background
    dismissable: fields.dismissable
    verticalAlignment: ContentColumn.End
    horizontalAlignment: ContentColumn.Center

    NoticeScreenState {
        id: screenState
    }

    Item {
        objectName: "noticeContent"
        implicitWidth: 400
        implicitHeight: content.implicitHeight

        Column {
            id: content

            width: parent.width

            Image {
                objectName: "noticeLogo"
                visible: root.fields.logo !== ""
                width: 100
                height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
                source: visible ? Assets.url(root.fields.logo) : ""
            }

            Item {
                width: 1
                height: 20
                visible: root.fields.logo !== ""
            }

            StyledText {
                objectName: "noticeHeading"
                width: content.width
                textStyle: T.heading
                text: root.fields.heading
            }

            Item {
                width: 1
                height: 10
            }

            StyledText {
                objectName: "noticeBody"
                width: content.width
                textStyle: T.body
                text: root.fields.subheading
            }

            Item {
                width: 1
                height: 30
            }

            ButtonEntry {
                namePrefix: "noticeButton"
                entry: screenState.entries[0]
                onTapped: screenState.tapButton(entry.number)
            }

            ButtonEntry {
                namePrefix: "noticeButton"
                entry: screenState.entries[1]
                onTapped: screenState.tapButton(entry.number)
            }

            Item {
                width: 1
                height: 30
            }
        }
    }
}

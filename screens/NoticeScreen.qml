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

            TitleBlock {
                width: content.width
                namePrefix: "notice"
                subheadingName: "noticeBody"
                logo: root.fields.logo
                heading: root.fields.heading
                subheading: root.fields.subheading
            }

            Gap {
                height: Spacing.large
            }

            Repeater {
                // A count, not the entries: a new state map must not rebuild the buttons (and
                // drop a press held on one).
                model: screenState.entries.length

                // qmllint disable unqualified
                // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
                ButtonEntry {
                    required property int index

                    namePrefix: "noticeButton"
                    entry: screenState.entries[index]
                    onTapped: screenState.tapButton(entry.number)
                }
                // qmllint enable unqualified
            }

            Gap {
                height: Spacing.large
            }
        }
    }
}

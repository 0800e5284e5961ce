import QtQuick
import Sdkui

// The receipt line's area: the bare receipt button until the host names a picture; then a white
// box with the picture fitted in 200 x 200 (never enlarged) above a black box holding the same
// button. A file that cannot be shown gets a plain crossed-out placeholder.
Item {
    id: root

    required property LegacyUpgradeRequestScreenState screenState
    readonly property bool named: screenState.receipt !== LegacyUpgradeRequestScreenState.None

    implicitHeight: named ? box.height : bare.height

    Button {
        id: bare

        objectName: "receiptButton"
        width: root.width
        visible: !root.named
        // Only the button shown gets the caption: a hidden text is still laid out on each change.
        label: visible ? root.screenState.fields.receiptbutton : ""
        onTapped: root.screenState.tapReceiptButton()
    }

    Rectangle {
        id: box

        objectName: "receiptBox"
        width: root.width
        height: pictureArea.height + holder.height
        visible: root.named
        color: "white"
        radius: 8

        Item {
            id: pictureArea

            width: box.width
            height: Forms.receiptPictureSide + 20

            PictureView {
                objectName: "receiptPicture"
                anchors.centerIn: parent
                width: implicitWidth
                height: implicitHeight
                visible: root.screenState.receipt === LegacyUpgradeRequestScreenState.Shown
                // Qt 6.4's qmllint does not know QImage as a property type.
                picture: root.screenState.receiptPicture // qmllint disable
            }

            Rectangle {
                objectName: "receiptUnreadable"
                anchors.centerIn: parent
                width: Forms.receiptPictureSide
                height: Forms.receiptPictureSide * 0.75
                visible: root.screenState.receipt === LegacyUpgradeRequestScreenState.Unreadable
                color: Forms.placeholderFill
                border.color: Forms.placeholderLine
                border.width: 2

                Repeater {
                    model: 2

                    Rectangle {
                        required property int index

                        anchors.centerIn: parent
                        width: 60
                        height: 4
                        radius: 2
                        color: Forms.placeholderLine
                        rotation: index === 0 ? 45 : -45
                    }
                }
            }
        }

        Rectangle {
            id: holder

            y: pictureArea.height
            width: box.width
            height: boxButton.height
            color: ScreenFrame.colour
            radius: 8

            Button {
                id: boxButton

                objectName: "receiptButton"
                width: holder.width
                label: visible ? root.screenState.fields.receiptbutton : ""
                onTapped: root.screenState.tapReceiptButton()
            }
        }
    }
}

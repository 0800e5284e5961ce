import QtQuick
import Sdkui

// One place of a button area, drawn as its entry says: a Button with its gap above, a white
// spinner in the button's place, or a centred text link with the mini arrow. The place keeps its
// views across redraws, so a press outlives a change of caption; only the view shown gets the
// caption, as a hidden text would still be laid out on every change.
Item {
    id: root

    property buttonEntry entry
    // Object names of the controls: the screen's prefix and the number of the button shown here,
    // so that tests and hosts find button n wherever it moved.
    property string namePrefix
    readonly property string name: namePrefix + entry.number

    signal tapped

    width: parent ? parent.width : 0
    visible: entry.shown
    implicitHeight: entry.gapAbove + (entry.spinner ? spinner.height : entry.link ? link.height : button.height)

    Button {
        id: button

        objectName: root.name
        y: root.entry.gapAbove
        width: root.width
        visible: !root.entry.spinner && !root.entry.link
        label: visible ? root.entry.label : ""
        subtitle: visible ? root.entry.subtitle : ""
        primary: root.entry.primary
        error: root.entry.error
        issue: root.entry.issue
        onTapped: root.tapped()
    }

    Spinner {
        id: spinner

        objectName: root.name + "Spinner"
        x: (root.width - width) / 2
        y: root.entry.gapAbove
        visible: root.entry.spinner
        radius: ScreenFrame.busySpinnerRadius
        // A reader hears the busy button by its caption.
        Accessible.role: Accessible.ProgressBar
        Accessible.name: root.entry.label
    }

    Tappable {
        id: link

        objectName: root.name
        y: root.entry.gapAbove
        width: root.width
        height: caption.height
        visible: root.entry.link
        Accessible.role: Accessible.Link
        Accessible.name: root.entry.label
        onTapped: root.tapped()

        Row {
            x: (link.width - width) / 2

            StyledText {
                id: caption

                objectName: root.name + "Caption"
                Accessible.ignored: true
                textStyle: TextStyles.restoreLink
                text: link.visible ? root.entry.label + " " : ""
                wrapMode: Text.NoWrap
            }

            Image {
                objectName: root.name + "Arrow"
                y: (caption.height - height) / 2 + Links.arrowDrop
                height: Links.arrowHeight
                fillMode: Image.PreserveAspectFit
                source: Assets.url("assets/images/miniarrow.png")
            }
        }
    }
}

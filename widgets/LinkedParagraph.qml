import QtQuick
import Sdkui

// One wrapping paragraph of linked host text (Links.footer, Links.policyLine...: markup in it is
// shown literally), in a base style; its anchors report taps. A screen reader and the keyboard meet it
// as its reading pieces: texts, and links that take the focus (ringed where the link is drawn)
// and whose Press reports the link's anchor as a tap on it does. The drawing stays one paragraph.
LinkedTextView {
    id: root

    // Reader pieces (readerPiece values) in reading order.
    readonly property var reading: linked.reading

    textStyle: TextStyles.body

    Repeater {
        // A count: a new text with as many pieces keeps the pieces (and the focus on one).
        model: root.reading.length

        // qmllint disable unqualified
        // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
        Item {
            id: piece

            required property int index
            readonly property readerPiece modelData: root.reading[index]
            readonly property bool link: modelData.anchor !== ""
            readonly property var box: root.anchorBoxes[modelData.anchor] ?? Qt.rect(0, 0, root.width, root.height)

            objectName: link ? "readerLink" : "readerText"
            x: box.x
            y: box.y
            width: box.width
            height: box.height
            activeFocusOnTab: link
            Accessible.role: link ? Accessible.Link : Accessible.StaticText
            Accessible.name: modelData.text
            Accessible.onPressAction: {
                if (piece.link)
                    root.linkActivated(piece.modelData.anchor);
            }

            FocusRing {}
        }
        // qmllint enable unqualified
    }
}

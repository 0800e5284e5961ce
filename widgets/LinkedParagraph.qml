import QtQuick
import Sdkui

// One wrapping paragraph of linked host text (Links.footer, Links.policyLine...: markup in it is
// shown literally), in a base style; its anchors report taps. A screen reader and the keyboard meet it
// as its reading pieces: texts, and links that take the focus (ringed where the link is drawn)
// and whose Press reports the link's anchor as a tap on it does. The drawing stays one paragraph.
LinkedTextView {
    id: root

    textStyle: TextStyles.body

    Repeater {
        // A new text keeps the pieces it still has (and the focus on one).
        model: root.readingPieces

        // qmllint disable unqualified
        // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
        Item {
            id: piece

            required property readerPiece value
            readonly property bool link: value.anchor !== ""
            readonly property var box: root.anchorBoxes[value.anchor] ?? Qt.rect(0, 0, root.width, root.height)

            objectName: link ? "readerLink" : "readerText"
            x: box.x
            y: box.y
            width: box.width
            height: box.height
            activeFocusOnTab: link
            Accessible.role: link ? Accessible.Link : Accessible.StaticText
            Accessible.name: value.text
            Accessible.onPressAction: {
                if (piece.link)
                    root.linkActivated(piece.value.anchor);
            }

            FocusRing {}
        }
        // qmllint enable unqualified
    }
}

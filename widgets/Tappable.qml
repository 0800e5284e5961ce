import QtQuick
import Sdkui

// Makes any view a control: the whole view dims to 0.8 while pressed, and a touch counts only on
// the parts of it that take touches (a picture, a text, a filled or bordered box). It takes the
// keyboard's focus, and a screen reader's Press (what a key press also uses) is a tap.
Item {
    id: root

    default property alias content: holder.data
    // Touches count on the whole area, margins included, instead of only on what is drawn.
    property bool wholeArea
    readonly property alias pressed: area.containsPress

    signal tapped

    activeFocusOnTab: true
    Accessible.onPressAction: {
        if (root.enabled)
            root.tapped();
    }

    // Qt 6.4's qmllint does not know the rect type of childrenRect.
    implicitWidth: holder.childrenRect.x + holder.childrenRect.width // qmllint disable type
    implicitHeight: holder.childrenRect.y + holder.childrenRect.height // qmllint disable type

    Item {
        id: holder

        width: root.width
        height: root.height
        opacity: root.pressed ? Buttons.pressedOpacity : 1
    }

    MouseArea {
        id: area

        anchors.fill: parent
        containmentMask: root.wholeArea ? null : mask
        onClicked: root.tapped()

        TouchMask {
            id: mask

            area: area
            target: holder
        }
    }

    FocusRing {}
}

import QtQuick
import Sdkui

// The action button: a rounded box in one of five looks, darkened while pressed, with a one-line
// label and an optional second line, or a spinner while busy (then it takes no touches). A
// disabled button still darkens under a finger, so what the keyboard and a screen reader take as
// the button is a part of it (buttonControl) that is disabled with it.
Item {
    id: root

    property string label
    property string subtitle
    property bool primary
    property bool error
    property bool issue
    property bool loading
    property bool disabled
    readonly property buttonLook look: Buttons.look(primary, error, issue, disabled)
    readonly property real margin: Buttons.margin(Viewport.smallScreen)
    readonly property alias pressed: area.containsPress

    signal tapped

    // Buttons take the full width of their column.
    ContentColumn.fillWidth: true
    implicitHeight: Buttons.height(Viewport.smallScreen)

    Rectangle {
        objectName: "buttonBox"
        anchors.fill: parent
        radius: Buttons.cornerRadius
        border.width: Buttons.borderWidth
        border.color: root.look.border
        color: root.pressed ? root.look.pressedFill : root.look.fill
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * root.margin
        visible: !root.loading

        StyledText {
            id: labelText

            objectName: "buttonLabel"
            Accessible.ignored: true
            width: parent.width
            textStyle: TextStyles.buttonLabel
            color: root.look.text
            text: root.label
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }

        StyledText {
            id: subtitleText

            objectName: "buttonSubtitle"
            Accessible.ignored: true
            width: parent.width
            visible: root.subtitle !== ""
            textStyle: TextStyles.buttonSubtitle
            color: root.look.text
            text: root.subtitle
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Spinner {
        objectName: "buttonSpinner"
        anchors.centerIn: parent
        visible: root.loading
        radius: Buttons.spinnerRadius
        color: root.look.text
    }

    MouseArea {
        id: area

        anchors.fill: parent
        enabled: !root.loading
        onClicked: {
            if (!root.disabled)
                root.tapped();
        }
    }

    Item {
        id: control

        objectName: "buttonControl"
        anchors.fill: parent
        enabled: !root.disabled
        activeFocusOnTab: true
        // While busy it is a busy view under its caption, with nothing to press; the focus
        // stays on it.
        Accessible.role: root.loading ? Accessible.ProgressBar : Accessible.Button
        Accessible.name: root.label
        Accessible.description: root.subtitle
        Accessible.onPressAction: {
            if (control.enabled && !root.loading)
                root.tapped();
        }

        FocusRing {
            controlRadius: Buttons.cornerRadius
        }
    }
}

import QtQuick
import Sdkui

// The box of a form's text field: dark fill, the border by the line's error and what is typed,
// the placeholder while nothing is, the focus ring. FormTextField and FormTextArea set `input`
// to the item the player types in and lay it out inside the padding.
Rectangle {
    id: root

    property string text
    property string placeholder
    property string error
    property string title
    // The form cannot be sent without it (a reader says so).
    property bool required
    // The most the field keeps (see TextBound).
    required property int maximumLength
    required property Item input
    // What is typed, and whether an input method is composing text the input does not hold yet.
    required property string typedText
    required property bool composing
    property alias placeholderItem: placeholderText
    readonly property bool inputFocused: input.activeFocus

    signal edited(string text)

    color: Forms.fieldFill
    radius: Forms.fieldCornerRadius
    border.width: Forms.fieldBorderWidth
    border.color: Forms.fieldBorderColour(error, typedText)

    // The whole box takes taps for its field, not only the line of text under the padding.
    MouseArea {
        objectName: root.objectName + "Box"
        anchors.fill: parent
        onPressed: root.input.forceActiveFocus()
    }

    StyledText {
        id: placeholderText

        objectName: root.objectName + "Placeholder"
        Accessible.ignored: true
        // Over the input, as the field's own children come after the box's.
        z: 1
        x: Forms.fieldPadding
        y: Forms.fieldPadding
        width: root.width - 2 * Forms.fieldPadding
        visible: root.typedText === "" && !root.composing
        textStyle: TextStyles.body
        text: root.placeholder
    }

    FocusRing {
        z: 1
        control: root.input
        controlRadius: Forms.fieldCornerRadius
    }
}

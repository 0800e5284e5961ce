import QtQuick
import Sdkui

// A one-line text field of a form: dark box, border by the line's error and the text, white
// typed text, grey placeholder. The text belongs to the screen's state: the field shows it and
// reports each edit.
Rectangle {
    id: root

    property string text
    property string placeholder
    property string error
    property string title
    readonly property alias input: input

    signal edited(string text)

    implicitHeight: input.implicitHeight + 2 * Forms.fieldPadding
    color: Forms.fieldFill
    radius: Forms.fieldCornerRadius
    border.width: Forms.fieldBorderWidth
    border.color: Forms.fieldBorderColour(error, input.text)

    TextInput {
        id: input

        objectName: root.objectName + "Input"
        x: Forms.fieldPadding
        y: Forms.fieldPadding
        width: root.width - 2 * Forms.fieldPadding
        text: root.text
        font.family: TextStyles.family
        font.pixelSize: TextStyles.body.size
        font.weight: TextStyles.body.weight
        color: TextStyles.defaultColour
        clip: true
        // Qt 6.4's qmllint does not know the input method enums of the Qt namespace.
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText // qmllint disable
        EnterKey.type: Qt.EnterKeyNext // qmllint disable
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.focusable: true
        Accessible.name: root.title
        Accessible.description: root.error
        onTextEdited: root.edited(text)
    }

    StyledText {
        objectName: root.objectName + "Placeholder"
        Accessible.ignored: true
        x: input.x
        y: input.y
        width: input.width
        visible: input.text === "" && !input.preeditText
        textStyle: TextStyles.body
        text: root.placeholder
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }

    FocusRing {
        control: input
        controlRadius: Forms.fieldCornerRadius
    }
}

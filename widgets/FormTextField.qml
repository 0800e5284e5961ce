import QtQuick
import Sdkui

// A one-line text field of a form: white typed text in the form's field box. The text belongs to
// the screen's state: the field shows it and reports each edit.
FormFieldBox {
    id: root

    input: textInput
    typedText: textInput.text
    composing: textInput.preeditText !== ""
    implicitHeight: textInput.implicitHeight + 2 * Forms.fieldPadding
    placeholderItem.wrapMode: Text.NoWrap
    placeholderItem.elide: Text.ElideRight

    TextInput {
        id: textInput

        // What a reader hears of the field besides its name and text.
        readonly property string placeholder: root.placeholder
        readonly property bool required: root.required
        // Where a tap keeps the keyboard on the field (a game frame asks).
        readonly property Item tapArea: root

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
        TextBound.maximumLength: root.maximumLength
        // Qt 6.4's qmllint does not know the input method enums of the Qt namespace.
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText // qmllint disable
        EnterKey.type: Qt.EnterKeyNext // qmllint disable
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.focusable: true
        Accessible.name: root.title
        Accessible.description: root.error !== "" ? root.error : root.placeholder
        onTextEdited: root.edited(text)
    }
}

import QtQuick
import Sdkui

// The free-text field of a form: like FormTextField, but it wraps, grows with its text up to a
// number of lines and then scrolls within itself. Its keyboard's action key ends editing: it
// hands on to the next control, as Tab does, instead of starting a new line.
FormFieldBox {
    id: root

    input: textEdit
    typedText: textEdit.text
    composing: textEdit.preeditText !== ""
    implicitHeight: area.height + 2 * Forms.fieldPadding

    FontMetrics {
        id: metrics

        font: textEdit.font
    }

    Flickable {
        id: area

        x: Forms.fieldPadding
        y: Forms.fieldPadding
        width: root.width - 2 * Forms.fieldPadding
        height: Math.min(textEdit.implicitHeight, Forms.detailsVisibleLines * metrics.lineSpacing)
        contentWidth: width
        contentHeight: textEdit.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        TextEdit {
            id: textEdit

            // What a reader hears of the field besides its name and text.
            readonly property string placeholder: root.placeholder
            readonly property bool required: root.required
            // Where a tap keeps the keyboard on the field (a game frame asks).
            readonly property Item tapArea: root

            objectName: root.objectName + "Input"
            width: area.width
            text: root.text
            font.family: TextStyles.family
            font.pixelSize: TextStyles.body.size
            font.weight: TextStyles.body.weight
            color: TextStyles.defaultColour
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            TextBound.maximumLength: root.maximumLength
            // Qt 6.4's qmllint does not know the input method enums of the Qt namespace.
            inputMethodHints: Qt.ImhNone // qmllint disable
            EnterKey.type: Qt.EnterKeyDone // qmllint disable
            Accessible.role: Accessible.EditableText
            Accessible.focusable: true
            Accessible.name: root.title
            Accessible.description: root.error !== "" ? root.error : root.placeholder
            activeFocusOnTab: true
            // Return ends editing and Tab leaves, as in the other fields, instead of typing a
            // line break or a tab.
            Keys.onReturnPressed: textEdit.nextItemInFocusChain(true).forceActiveFocus()
            Keys.onEnterPressed: textEdit.nextItemInFocusChain(true).forceActiveFocus()
            Keys.onTabPressed: textEdit.nextItemInFocusChain(true).forceActiveFocus()
            Keys.onBacktabPressed: textEdit.nextItemInFocusChain(false).forceActiveFocus()
            onTextChanged: {
                if (text !== root.text)
                    root.edited(text);
            }
            // qmllint disable type
            // Qt 6.4's qmllint does not know the rect type of cursorRectangle.
            onCursorRectangleChanged: {
                // Keep the cursor in view as the text scrolls within the field.
                if (cursorRectangle.y < area.contentY)
                    area.contentY = cursorRectangle.y;
                else if (cursorRectangle.y + cursorRectangle.height > area.contentY + area.height)
                    area.contentY = cursorRectangle.y + cursorRectangle.height - area.height;
            }
            // qmllint enable type
        }
    }
}

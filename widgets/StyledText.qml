import QtQuick
import Sdkui

// Text in one of the module's styles, always shown literally (never as markup), and read by a
// screen reader as static text (a heading sets its own role; a control's label is ignored).
Text {
    id: root

    property textStyle textStyle: TextStyles.body

    font.family: TextStyles.family
    font.pixelSize: textStyle.size
    font.weight: textStyle.weight
    font.underline: textStyle.underline
    color: textStyle.colour
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.linePixels
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: text === ""
}

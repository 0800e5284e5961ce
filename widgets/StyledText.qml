import QtQuick
import Sdkui

// Text in one of the module's styles, always shown literally (never as markup).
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
}

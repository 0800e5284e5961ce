import QtQuick
import Sdkui

// One wrapping paragraph of rich text that core built from host text (so markup in it is shown
// literally), in a base style; its anchors report taps.
Text {
    id: root

    property textStyle textStyle: TextStyles.body

    font.family: TextStyles.family
    font.pixelSize: textStyle.size
    font.weight: textStyle.weight
    color: textStyle.colour
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.linePixels
    textFormat: Text.RichText
    wrapMode: Text.Wrap
}

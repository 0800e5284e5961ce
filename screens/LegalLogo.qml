import QtQuick
import Sdkui

// The legal screen's logo block: the logo at the layout's height, its width by its proportions,
// left-aligned, then its gap. The block keeps its height without a picture.
Item {
    id: root

    required property legalScreenFields fields
    required property legalLayout layout

    implicitHeight: layout.logoHeight + layout.gapAfterLogo

    Image {
        objectName: "legalLogo"
        height: root.layout.logoHeight
        width: Math.min(root.width, implicitHeight > 0 ? height * implicitWidth / implicitHeight : 0)
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignLeft
        asynchronous: PageEntry.fadesIn
        source: Assets.url(root.fields.logo)
    }
}

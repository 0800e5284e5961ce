import QtQuick
import Sdkui

// The options screen's texts: the logo box (its height kept without a picture), the heading and
// the sub-heading, left-aligned.
Column {
    id: root

    required property optionsScreenFields fields
    required property optionsLayout layout

    // The box keeps its height without a picture (a positioner would skip an empty image).
    Item {
        objectName: "optionsLogo"
        width: root.width
        height: root.layout.logoHeight

        Image {
            objectName: "optionsLogoPicture"
            height: parent.height
            width: Math.min(parent.width, implicitHeight > 0 ? height * implicitWidth / implicitHeight : 0)
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignLeft
            asynchronous: PageEntry.fadesIn
            source: Assets.url(root.fields.logo)
        }
    }

    Gap {
        height: root.layout.gapAfterLogo
    }

    TitleBlock {
        width: root.width
        namePrefix: "options"
        showLogo: false
        heading: root.fields.heading
        headingGap: root.layout.gapAfterHeading
        subheading: root.fields.subheading
    }
}

import QtQuick
import Sdkui

// The legal screen's text block: the heading, a gap and the sub-heading.
Column {
    id: root

    required property legalScreenFields fields
    required property legalLayout layout

    StyledText {
        objectName: "legalHeading"
        width: root.width
        textStyle: TextStyles.heading
        text: root.fields.heading
    }

    Gap {
        height: root.layout.gapAfterHeading
    }

    StyledText {
        objectName: "legalSubheading"
        width: root.width
        textStyle: TextStyles.body
        text: root.fields.subheading
    }
}

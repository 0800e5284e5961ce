import QtQuick
import Sdkui

// The legal screen's text block: the heading, the layout's gap and the sub-heading.
TitleBlock {
    required property legalScreenFields fields
    required property legalLayout layout

    namePrefix: "legal"
    showLogo: false
    heading: fields.heading
    headingGap: layout.gapAfterHeading
    subheading: fields.subheading
}

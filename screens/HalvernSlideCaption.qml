import QtQuick
import Sdkui

// One slide's caption: its logo 100 wide, 20, its heading, 10, its sub-heading, left-aligned in
// a column no wider than its widest view and the room it has.
Column {
    id: root

    required property slide slide
    property real room

    width: Math.min(room, Math.max(logo.width, heading.implicitWidth, subheading.implicitWidth))

    Logo {
        id: logo

        objectName: "slideLogo"
        width: 100
        name: root.slide.logo
    }

    Gap {
        height: Spacing.medium
    }

    StyledText {
        id: heading

        objectName: "slideHeading"
        Accessible.role: Accessible.Heading
        width: root.width
        textStyle: TextStyles.heading
        text: root.slide.heading
    }

    Gap {
        height: Spacing.small
    }

    StyledText {
        id: subheading

        objectName: "slideSubheading"
        width: root.width
        textStyle: TextStyles.body
        text: root.slide.subheading
    }
}

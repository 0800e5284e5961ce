import QtQuick
import Sdkui

// The top of a message: the logo, 20 below it the heading, headingGap (10) below that the text
// under it. The parts are named after namePrefix: <prefix>Logo, <prefix>Heading,
// <prefix>Subheading. Without a logo (showLogo false) it is the heading and its text alone.
Column {
    id: root

    property string namePrefix
    property string subheadingName: namePrefix + "Subheading"
    property string logo
    property real logoWidth: 100
    property bool showLogo: logo !== ""
    // Whether the gap under the logo stays when no logo shows (where the logo stands elsewhere).
    property bool keepsLogoGap: false
    property string heading
    property real headingGap: Spacing.small
    property string subheading

    Logo {
        objectName: root.showLogo ? root.namePrefix + "Logo" : ""
        visible: root.showLogo
        width: root.logoWidth
        name: root.logo
    }

    Gap {
        height: Spacing.medium
        visible: root.showLogo || root.keepsLogoGap
    }

    StyledText {
        objectName: root.namePrefix + "Heading"
        Accessible.role: Accessible.Heading
        width: root.width
        textStyle: TextStyles.heading
        text: root.heading
    }

    Gap {
        height: root.headingGap
    }

    StyledText {
        objectName: root.subheadingName
        width: root.width
        textStyle: TextStyles.body
        text: root.subheading
    }
}

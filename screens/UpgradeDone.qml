import QtQuick
import Sdkui

// What replaces the form once the host has taken the request: the logo (narrow layout), the
// closing heading and text.
Column {
    id: root

    required property legacyUpgradeRequestScreenFields fields
    property bool showLogo

    Image {
        objectName: "doneLogo"
        visible: root.showLogo
        width: 137
        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
        source: Assets.url(root.fields.logo)
    }

    Item {
        width: 1
        height: 20
    }

    StyledText {
        objectName: "doneHeading"
        width: root.width
        textStyle: T.heading
        text: root.fields.doneheading
    }

    Item {
        width: 1
        height: 10
    }

    StyledText {
        objectName: "doneSubheading"
        width: root.width
        textStyle: T.body
        text: root.fields.donesubheading
    }
}

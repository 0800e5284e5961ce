import QtQuick
import Sdkui

// Small print in which every address-like word can be tapped; a tap reports the address.
Item {
    id: root

    property string text
    property alias horizontalAlignment: paragraph.horizontalAlignment

    signal urlTapped(string address)

    implicitHeight: paragraph.implicitHeight

    LinkedParagraph {
        id: paragraph

        objectName: "footerText"
        width: root.width
        textStyle: TextStyles.footer
        linked: Links.footer(root.text)
        onLinkActivated: link => root.urlTapped(Links.addressOf(link))
    }
}

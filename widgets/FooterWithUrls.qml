import QtQuick
import Sdkui

// Small print in which every address-like word can be tapped; a tap reports the address.
Item {
    id: root

    property string text
    property alias horizontalAlignment: paragraph.horizontalAlignment

    signal urlTapped(string address)

    implicitWidth: paragraph.implicitWidth
    implicitHeight: paragraph.implicitHeight

    LinkedParagraph {
        id: paragraph

        objectName: "footerText"
        reading: Links.footerReading(root.text)
        width: root.width
        textStyle: TextStyles.footer
        text: Links.footerHtml(root.text)
        onLinkActivated: link => root.urlTapped(Links.addressOf(link))
    }
}

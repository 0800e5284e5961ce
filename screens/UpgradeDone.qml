import QtQuick
import Sdkui

// What replaces the form once the host has taken the request: the logo (narrow layout), the
// closing heading and text.
TitleBlock {
    required property legacyUpgradeRequestScreenFields fields

    namePrefix: "done"
    logo: fields.logo
    keepsLogoGap: true
    heading: fields.doneheading
    subheading: fields.donesubheading
}

import QtQuick
import Sdkui

// A logo the host names, at the width it is given, as tall as its proportions make it (no height
// before the picture is in, and none without a name).
Image {
    // The asset name from the host's state map.
    property string name

    height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
    asynchronous: PageEntry.fadesIn
    source: Assets.url(name)
}

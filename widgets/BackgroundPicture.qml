import QtQuick
import Sdkui

// A full-view background: the picture that a path template names for the view's orientation,
// scaled to cover the whole view and anchored at the top centre.
Image {
    id: root

    property string background

    source: Assets.url(Widgets.orientImage(Viewport.width, Viewport.height, root.background))
    // Decoded at the size it is drawn, not the file's: less memory, and nothing to scale down
    // when it is drawn. (Qt 6.4's qmllint does not know the type of sourceSize.)
    sourceSize: Qt.size(width, height) // qmllint disable type
    fillMode: Image.PreserveAspectCrop
    verticalAlignment: Image.AlignTop
    horizontalAlignment: Image.AlignHCenter
}

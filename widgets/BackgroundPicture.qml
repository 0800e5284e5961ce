import QtQuick
import Sdkui

// A full-view background: the picture that a path template names for the view's orientation,
// scaled to cover the whole view and anchored at the top centre.
Image {
    id: root

    property string background

    source: Assets.url(Widgets.orientImage(Viewport.width, Viewport.height, root.background))
    fillMode: Image.PreserveAspectCrop
    verticalAlignment: Image.AlignTop
    horizontalAlignment: Image.AlignHCenter
}

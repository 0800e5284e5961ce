import QtQuick
import Sdkui

// A full-view background: the picture that a path template names for the view's orientation,
// scaled to cover the whole view and anchored at the top centre.
Image {
    id: root

    property string background

    // Decoded at the size it is drawn (the view's, known before the page is made, so the file is
    // decoded once), not the file's: less memory, and nothing to scale down when it is drawn.
    // Assets.coverUrl scales it for a small part of what Qt's own decoding at a size costs.
    // Qt multiplies the size by its items' pixel ratio, which in a game frame may become the
    // frame's only in its first frame: the picture waits for it.
    source: Viewport.decodesAtFrameRatio ? Assets.coverUrl(ScreenFrame.orientImage(Viewport.width, Viewport.height, root.background)) : ""
    // (Qt 6.4's qmllint does not know the type of sourceSize.)
    sourceSize: Qt.size(Viewport.width, Viewport.height) // qmllint disable type
    // A page that fades in decodes its background off the GUI thread; the first page needs it in
    // its first frame.
    asynchronous: PageEntry.fadesIn
    fillMode: Image.PreserveAspectCrop
    verticalAlignment: Image.AlignTop
    horizontalAlignment: Image.AlignHCenter
}

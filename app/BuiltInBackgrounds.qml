import QtQuick
import Sdkui

// The built-in backgrounds, decoded on Qt's loader thread at the view's size while a game
// prewarms the module, so that a screen that falls back on one finds it decoded. Never drawn.
Item {
    readonly property bool decoded: plain.status !== Image.Loading && oriented.status !== Image.Loading

    objectName: "builtInBackgrounds"
    visible: false

    BackgroundPicture {
        id: plain

        objectName: "plainBackground"
        asynchronous: true
        background: Assets.plainBackground
    }

    BackgroundPicture {
        id: oriented

        objectName: "orientedBackground"
        asynchronous: true
        background: Assets.orientedBackground
    }
}

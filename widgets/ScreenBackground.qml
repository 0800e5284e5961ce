import QtQuick
import QtQuick.Shapes
import Sdkui

// The frame of every screen: the background picture for the view's orientation, a shade from
// the top-right corner to the centre that darkens as the content scrolls, the scrolling content
// column inside the safe margins, and the close button while the host allows it.
Item {
    id: root

    property string background
    property bool dismissable
    property int verticalAlignment: ContentColumn.Start
    property int horizontalAlignment: ContentColumn.Start
    default property alias content: column.data
    readonly property int shade: ScreenFrame.shadeAlpha(scroller.contentY)
    readonly property color shadeStart: Qt.rgba(0, 0, 0, shade / 255)
    // An item (a focused field) kept whole above the on-screen keyboard as the keyboard, the view
    // or the content change.
    property Item keptInView
    readonly property real keyboardHeight: Viewport.keyboardHeight

    // Reveals the kept item once the layout has followed a change of the keyboard or the view.
    function keepInView() {
        if (keptInView)
            Qt.callLater(() => reveal(keptInView));
    }

    // Scrolls the content so that item shows whole above the on-screen keyboard.
    function reveal(item: Item) {
        const box = item.mapToItem(scroller.contentItem, 0, 0, item.width, item.height);
        const room = scroller.height - Viewport.keyboardHeight;
        const lowest = Math.max(0, scroller.contentHeight - scroller.height);
        if (box.y + box.height > scroller.contentY + room)
            scroller.contentY = Math.min(lowest, box.y + box.height - room);
        else if (box.y < scroller.contentY)
            scroller.contentY = Math.max(0, box.y);
    }

    onKeyboardHeightChanged: keepInView()
    onHeightChanged: keepInView()

    // The picture and its shade drawn once into one layer on the GPU: a fade or a spinner's
    // frame composes it as it is; it is drawn again only when the view, the picture or the shade
    // changes. Qt 6.4's software renderer repaints only the parts of a frame that changed, but a
    // layer everywhere in every frame (and at pixel ratios other than 1 not at all): there the
    // two are drawn as they are.
    Item {
        anchors.fill: parent
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software

        BackgroundPicture {
            objectName: "backgroundPicture"
            anchors.fill: parent
            background: root.background
        }

        // On the GPU a Shape is geometry, drawn in every frame for little; the software renderer
        // repaints a Shape whole wherever anything near it moves, a painted picture only there.
        Shape {
            objectName: "shade"
            anchors.fill: parent
            visible: GraphicsInfo.api !== GraphicsInfo.Software

            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: root.width
                    y1: 0
                    x2: root.width / 2
                    y2: root.height / 2

                    GradientStop {
                        position: 0
                        color: root.shadeStart
                    }
                    GradientStop {
                        position: 1
                        color: ScreenFrame.colour
                    }
                }

                PathPolyline {
                    path: [Qt.point(0, 0), Qt.point(root.width, 0), Qt.point(root.width, root.height), Qt.point(0, root.height), Qt.point(0, 0)]
                }
            }
        }

        LinearShade {
            objectName: "shade"
            anchors.fill: parent
            visible: GraphicsInfo.api === GraphicsInfo.Software
            x1: root.width
            y1: 0
            x2: root.width / 2
            y2: root.height / 2
            startColour: root.shadeStart
            endColour: ScreenFrame.colour
        }
    }

    Flickable {
        id: scroller

        objectName: "scroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, safe.implicitHeight)
        onContentHeightChanged: {
            if (root.keptInView)
                root.reveal(root.keptInView);
        }

        Safe {
            id: safe

            objectName: "contentSafe"
            width: scroller.width
            height: scroller.contentHeight

            ContentColumn {
                id: column

                objectName: "contentColumn"
                verticalAlignment: root.verticalAlignment
                horizontalAlignment: root.horizontalAlignment
            }
        }
    }

    CloseCorner {
        visible: root.dismissable
    }
}

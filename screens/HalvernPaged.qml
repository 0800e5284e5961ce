import QtQuick
import Sdkui

// The intro with several slides (or none): one page per slide showing its background, swiped
// page by page; over it, at the bottom, the cross-fading caption, the page dots and the two ways
// in. The view follows the state's pager, so the page outlives redraws and layout changes.
Item {
    id: root

    required property HalvernIntroScreenState screenState
    readonly property Pager pager: screenState.pager
    readonly property int count: screenState.slides.length

    // Brings page index in over the standard move; the page shown now stays where it is.
    function showPage(index: int) {
        if (Math.abs(pager.page - index) < 1e-9)
            return;
        move.to = index * pages.width;
        move.restart();
    }

    ListView {
        id: pages

        objectName: "halvernPages"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        // A count, not the slides: a new state map must not rebuild the pages and lose the page.
        model: root.count
        // Every page is made up front, so a move never stops to build the page it brings in.
        cacheBuffer: Math.max(0, root.count - 1) * width
        onContentXChanged: root.pager.follow(contentX - originX, width)
        onWidthChanged: {
            // A new width (the device turned) keeps the page that was shown.
            contentX = originX + Math.round(root.pager.page) * width;
            root.pager.follow(contentX - originX, width);
        }

        // qmllint disable unqualified
        // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
        delegate: BackgroundPicture {
            required property int index

            width: pages.width
            height: pages.height
            // Only the first page is in the first frame; the others decode on the loader thread.
            asynchronous: index > 0
            background: root.screenState.slides[index].background
        }
        // qmllint enable unqualified
    }

    NumberAnimation {
        id: move

        target: pages
        property: "contentX"
        duration: root.pager.animationDuration
        // qmllint disable
        // Qt 6.4's qmllint does not know the easing curve's grouped properties.
        easing.type: Easing.Bezier
        easing.bezierCurve: root.pager.standardEase
        // qmllint enable
    }

    Safe {
        anchors.fill: parent

        Item {
            Column {
                id: column

                objectName: "halvernColumn"
                anchors.bottom: parent.bottom
                x: (parent.width - width) / 2
                width: Math.min(400, parent.width)

                CaptionStack {
                    objectName: "halvernCaption"
                    width: column.width
                    height: implicitHeight
                    pager: root.pager

                    Repeater {
                        model: root.count

                        // qmllint disable unqualified
                        // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
                        HalvernSlideCaption {
                            required property int index

                            slide: root.screenState.slides[index]
                            room: column.width
                        }
                        // qmllint enable unqualified
                    }
                }

                Gap {
                    height: root.screenState.gapAboveDots
                }

                DotIndicator {
                    objectName: "halvernDots"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.count >= 2
                    pager: root.pager
                    count: root.count
                    onSelected: index => root.showPage(index)
                }

                Gap {
                    height: root.screenState.gapBelowDots
                }

                HalvernActions {
                    width: column.width
                    screenState: root.screenState
                }
            }
        }
    }

    // Last, so that a screen reader meets it last, as on every screen.
    CloseCorner {}
}

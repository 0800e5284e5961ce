import QtQuick
import Sdkui

// The account intro: the layout the state chooses (a spinner while the host is busy, one slide,
// or the paged slides), each kept alive while hidden so the pager and presses survive.
Item {
    id: root

    readonly property int layout: screenState.layout

    objectName: "HalvernIntroScreen"

    HalvernIntroScreenState {
        id: screenState
    }

    ScreenBackground {
        anchors.fill: parent
        visible: root.layout === HalvernIntroScreenState.Loading
        background: "assets/images/tavrinbg.png"
        verticalAlignment: ContentColumn.Center
        horizontalAlignment: ContentColumn.Center

        BusyMessage {
            objectName: "halvernBusy"
            ContentColumn.fillWidth: true
            text: screenState.fields.loading
        }
    }

    HalvernSingle {
        anchors.fill: parent
        visible: root.layout === HalvernIntroScreenState.SingleSlide
        screenState: screenState
    }

    HalvernPaged {
        anchors.fill: parent
        visible: root.layout === HalvernIntroScreenState.Paged
        screenState: screenState
    }
}

import QtQuick
import Sdkui

// The account intro: the layout the state chooses (a spinner while the host is busy, one slide,
// or the paged slides). The paged slides stay alive while hidden, so the shown page and presses
// survive the busy view.
Item {
    id: root

    readonly property int layout: halvernState.layout

    objectName: "HalvernIntroScreen"

    HalvernIntroScreenState {
        id: halvernState
    }

    // The busy view and the single slide are built only while shown: they hold nothing to keep.
    Loader {
        anchors.fill: parent
        active: root.layout === HalvernIntroScreenState.Loading
        sourceComponent: busyView
    }

    Loader {
        anchors.fill: parent
        active: root.layout === HalvernIntroScreenState.SingleSlide
        sourceComponent: singleView
    }

    HalvernPaged {
        anchors.fill: parent
        visible: root.layout === HalvernIntroScreenState.Paged
        screenState: halvernState
    }

    // qmllint disable unqualified
    // Qt 6.4's qmllint flags every outer id used in a component (see Spinner.qml).
    Component {
        id: busyView

        ScreenBackground {
            background: Assets.plainBackground
            verticalAlignment: ContentColumn.Center
            horizontalAlignment: ContentColumn.Center

            BusyMessage {
                objectName: "halvernBusy"
                ContentColumn.fillWidth: true
                text: halvernState.fields.loading
            }
        }
    }

    Component {
        id: singleView

        HalvernSingle {
            screenState: halvernState
        }
    }
    // qmllint enable unqualified
}

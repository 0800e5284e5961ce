import QtQuick
import Sdkui

// Shown while the host is busy: a white spinner and the host's status line.
ScreenBackground {
    id: root

    objectName: "LoadingScreen"
    background: "assets/images/tavrinbg.png"
    verticalAlignment: ContentColumn.Center
    horizontalAlignment: ContentColumn.Center

    LoadingScreenState {
        id: screenState
    }

    Spinner {
        objectName: "loadingSpinner"
        radius: 20
        color: T.defaultColour
    }

    Item {
        implicitHeight: 30
    }

    StyledText {
        objectName: "status"
        textStyle: T.body
        text: screenState.fields.status
        horizontalAlignment: Text.AlignHCenter
    }
}

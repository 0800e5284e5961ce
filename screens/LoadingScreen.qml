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
        // As wide as the column, so that a new status is laid out once, at the width it is shown.
        ContentColumn.fillWidth: true
        textStyle: T.body
        text: screenState.fields.status
        horizontalAlignment: Text.AlignHCenter
    }
}

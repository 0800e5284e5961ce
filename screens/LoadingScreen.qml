import QtQuick
import Sdkui

// Shown while the host is busy: a white spinner and the host's status line.
ScreenBackground {
    id: root

    objectName: "LoadingScreen"
    background: Assets.plainBackground
    verticalAlignment: ContentColumn.Center
    horizontalAlignment: ContentColumn.Center

    LoadingScreenState {
        id: screenState
    }

    BusyMessage {
        // As wide as the column, so that a new status is laid out once, at the width it is shown.
        ContentColumn.fillWidth: true
        spinnerName: "loadingSpinner"
        textName: "status"
        text: screenState.fields.status
    }
}

import QtQuick
import Sdkui

// The close button in the top right corner of the safe area; a tap sends "dismiss".
Safe {
    anchors.top: parent.top
    anchors.right: parent.right

    CloseX {
        onTapped: HostBridge.dismiss()
    }
}

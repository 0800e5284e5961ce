import QtQuick
import Sdkui

// One dot per page, in 20 x 10 slots: the current page's dot bright, the others faint, the
// brightness sliding with the pager on every change of position. A dot takes touches inside its
// circle only; a tap asks for its page.
Row {
    id: root

    required property Pager pager
    property int count

    signal selected(int index)

    Repeater {
        model: root.count

        // qmllint disable unqualified
        // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
        Tappable {
            id: slot

            required property int index

            objectName: "pageDot" + index
            Accessible.role: Accessible.PageTab
            Accessible.name: qsTr("Slide %1 of %2").arg(index + 1).arg(root.count)
            Accessible.selectable: true
            Accessible.selected: Math.round(root.pager.page) === index
            onTapped: root.selected(index)

            Item {
                width: 20
                height: 10

                Rectangle {
                    objectName: "pageDotCircle" + slot.index
                    anchors.centerIn: parent
                    width: 10
                    height: 10
                    radius: 5
                    color: Paging.pageDotColour(root.pager.page, slot.index)
                }
            }
        }
        // qmllint enable unqualified
    }
}

import QtQuick

// A page's column in the area it is given: centred across and in the height, scrolling when
// taller. Its items are set out top to bottom, `columnWidth` wide.
Flickable {
    id: root

    default property alias items: column.data
    property real columnWidth: width

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight)
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column

        x: (root.width - width) / 2
        y: (root.contentHeight - implicitHeight) / 2
        width: root.columnWidth
    }
}

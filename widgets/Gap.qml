import QtQuick

// An empty stretch of a column, as tall as its height (one of Spacing's steps).
Item {
    width: 1
}

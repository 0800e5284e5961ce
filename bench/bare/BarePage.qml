import QtQuick

// What a studio would write by hand for one service screen, with the same kinds of controls as
// the module's screen: a background picture, a shade, wrapped texts, fields to type in, buttons,
// a spinner, and a paged strip of pictures. The benchmark compares the module against it.
Item {
    id: page

    property url background
    // The face the texts are drawn in: the module's, or the platform's default for comparison.
    property string family
    property var texts: []
    // Which of the texts are headings, drawn large and bold.
    property var headings: []
    // Which of the texts hold links (rich text with an anchor), as the module's linked lines do.
    property var linked: []
    // Small pictures: logos and the close button, at most 100 wide as the module draws a logo.
    property var pictures: []
    // Pictures in a strip that scrolls sideways (the other games), each 300x200 as the module
    // draws them on a phone.
    property var stripPictures: []
    property int buttons: 0
    // Fields the player types in: single-line ones, and whether there is a multi-line one.
    property int fields: 0
    property bool textArea: false
    property bool spinner: false
    property int pages: 0
    // The pictures of the paged strip, one per page.
    property var pageBackgrounds: []
    // Where the texts sit, as on the module's screen: from the top, in the middle or at the
    // bottom (Qt.AlignTop, Qt.AlignVCenter, Qt.AlignBottom). Content placed lower moves when a
    // text above it wraps to one more line, and is drawn again.
    property int placement: Qt.AlignTop

    // Replaces the shown texts in place, as a state map does.
    function setTexts(list) {
        for (let i = 0; i < list.length && i < textRepeater.count; ++i)
            textRepeater.itemAt(i).text = list[i];
    }

    function pageTo(index) {
        paging.to = index * strip.width;
        paging.restart();
    }

    Image {
        anchors.fill: parent
        source: page.background
        fillMode: Image.PreserveAspectCrop
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#40000000" }
            GradientStop { position: 1; color: "#ff000000" }
        }
    }

    ListView {
        id: strip

        anchors.fill: parent
        visible: page.pages > 0
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        model: page.pages
        delegate: Image {
            required property int index

            width: strip.width
            height: strip.height
            source: page.pageBackgrounds[index] ?? page.background
            fillMode: Image.PreserveAspectCrop
        }

        NumberAnimation on contentX {
            id: paging

            running: false
            duration: 300
            easing.type: Easing.InOutCubic
        }
    }

    Flickable {
        id: scroller

        readonly property real room: height - 2 * column.margin - column.height

        anchors.fill: parent
        contentHeight: column.height + 2 * column.margin

        Column {
            id: column

            readonly property int margin: 60

            x: 24
            y: margin + Math.max(0, page.placement === Qt.AlignBottom ? scroller.room
                : page.placement === Qt.AlignVCenter ? scroller.room / 2 : 0)
            width: page.width - 48
            spacing: 12

            Flow {
                width: column.width
                spacing: 8

                Repeater {
                    model: page.pictures
                    Image {
                        required property url modelData

                        width: Math.min(implicitWidth, 100)
                        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
                        source: modelData
                    }
                }
            }

            Repeater {
                id: textRepeater

                model: page.texts.length
                Text {
                    required property int index

                    width: column.width
                    text: page.texts[index]
                    color: "white"
                    font.family: page.family
                    font.pixelSize: page.headings[index] ? 24 : 16
                    font.weight: page.headings[index] ? Font.Bold : Font.Normal
                    wrapMode: Text.Wrap
                    textFormat: page.linked[index] ? Text.RichText : Text.PlainText
                }
            }

            Flickable {
                width: column.width
                height: 200
                visible: page.stripPictures.length > 0
                contentWidth: games.width
                flickableDirection: Flickable.HorizontalFlick

                Row {
                    id: games

                    spacing: 16

                    Repeater {
                        model: page.stripPictures
                        Image {
                            required property url modelData

                            width: 300
                            height: 200
                            fillMode: Image.PreserveAspectFit
                            source: modelData
                        }
                    }
                }
            }

            Repeater {
                model: page.fields
                TextInput {
                    width: column.width
                    color: "white"
                    font.family: page.family
                    font.pixelSize: 16
                }
            }

            Repeater {
                model: page.textArea ? 1 : 0
                TextEdit {
                    width: column.width
                    height: 96
                    color: "white"
                    font.family: page.family
                    font.pixelSize: 16
                    wrapMode: TextEdit.Wrap
                }
            }

            Repeater {
                model: page.buttons
                Rectangle {
                    width: column.width
                    height: 48
                    radius: 8
                    color: "#f5a623"

                    Text {
                        anchors.centerIn: parent
                        text: "Button"
                        font.family: page.family
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    Item {
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: page.spinner

        Repeater {
            model: 12
            Rectangle {
                required property int index

                x: 20 - width / 2
                width: 4
                height: 11
                radius: 2
                color: "white"
                opacity: 1 - index / 14
                transform: Rotation {
                    origin.x: 2
                    origin.y: 20
                    angle: -index * 30
                }
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: page.spinner
        }
    }
}

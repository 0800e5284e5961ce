import QtQuick
import Sdkui

// The maker's other games in the shared frame: a one-line heading, the sub-heading, a gap of 20
// and a strip of pictures that scrolls sideways while the rest stays in place.
ScreenBackground {
    id: root

    readonly property otherGamesScreenFields fields: screenState.fields
    readonly property real pictureWidth: screenState.pictureSize(Viewport.height).width
    readonly property real pictureHeight: screenState.pictureSize(Viewport.height).height

    objectName: "OtherGamesScreen"
    background: fields.background
    dismissable: fields.dismissable
    verticalAlignment: ContentColumn.Center
    horizontalAlignment: ContentColumn.Start

    OtherGamesScreenState {
        id: screenState
    }

    StyledText {
        objectName: "otherGamesHeading"
        Accessible.role: Accessible.Heading
        textStyle: TextStyles.heading
        text: root.fields.heading
        wrapMode: Text.NoWrap
    }

    StyledText {
        objectName: "otherGamesSubheading"
        textStyle: TextStyles.body
        text: root.fields.subheading
    }

    Item {
        implicitHeight: 20
    }

    Flickable {
        objectName: "gameStrip"
        ContentColumn.fillWidth: true
        implicitHeight: root.pictureHeight
        contentWidth: strip.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: false

        Row {
            id: strip

            spacing: screenState.pictureGap

            Repeater {
                model: screenState.shownGames

                // qmllint disable unqualified
                // Qt 6.4's qmllint flags every outer id used in a delegate (see Spinner.qml).
                Tappable {
                    id: game

                    required property string value

                    objectName: "game:" + value
                    width: root.pictureWidth
                    height: root.pictureHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: screenState.gameTitles[value]
                    onTapped: screenState.tapGame(value)

                    Image {
                        width: game.width
                        height: game.height
                        fillMode: Image.PreserveAspectFit
                        asynchronous: PageEntry.fadesIn
                        source: Assets.url(screenState.picturePath(game.value))
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}

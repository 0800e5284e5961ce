import Sdkui

PlaceholderScreen {
    screenType: "OtherGamesScreen"
}

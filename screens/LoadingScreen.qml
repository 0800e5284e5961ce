import Sdkui

PlaceholderScreen {
    screenType: "LoadingScreen"
}

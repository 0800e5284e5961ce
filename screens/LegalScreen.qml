import Sdkui

PlaceholderScreen {
    screenType: "LegalScreen"
}

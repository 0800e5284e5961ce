import Sdkui

PlaceholderScreen {
    screenType: "HalvernIntroScreen"
}

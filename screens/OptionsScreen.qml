import Sdkui

PlaceholderScreen {
    screenType: "OptionsScreen"
}

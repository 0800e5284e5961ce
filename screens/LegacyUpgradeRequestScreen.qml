import Sdkui

PlaceholderScreen {
    screenType: "LegacyUpgradeRequestScreen"
}

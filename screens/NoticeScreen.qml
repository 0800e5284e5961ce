import Sdkui

PlaceholderScreen {
    screenType: "NoticeScreen"
}

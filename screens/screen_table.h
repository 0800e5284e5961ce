#pragma once

#include <QMetaType>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/form_field.h"
#include "core/screen_actions.h"
#include "halvern_intro_screen.h"
#include "legacy_upgrade_request_screen.h"
#include "legal_screen.h"
#include "loading_screen.h"
#include "notice_screen.h"
#include "options_screen.h"
#include "other_games.h"

namespace sdkui {

// A screen as every part of the module knows it: the route that shows it; its screen type, the
// name in "<ScreenType>.setState" and "requestinitialstate" and of its view,
// screens/<ScreenType>.qml; its key table; the actions it sends; and the fields the player types
// in. Routes, the docs, the
// preview and the tests all read them from kScreens.
struct Screen {
    std::string_view route;
    std::string_view type;
    QMetaType keyTable;
    std::span<const ScreenAction> actions;
    std::span<const TypedField> typedFields;
};

template <typename State>
constexpr Screen screenOf(std::string_view route) {
    static_assert(std::is_same_v<typename State::Fields,
                                 std::remove_cvref_t<decltype(std::declval<State>().fields())>>,
                  "a state's Fields is the key table it merges into");
    return {route, State::kScreenType, QMetaType::fromType<typename State::Fields>(),
            State::kActions, State::kTypedFields};
}

// In the order the reference lists them. A route is its name exactly, case included; every other
// name shows the "unknown route" page.
inline constexpr std::array kScreens{
    screenOf<LoadingScreenState>("/loading"),
    screenOf<NoticeScreenState>("/notice"),
    screenOf<OptionsScreenState>("/options"),
    screenOf<LegalScreenState>("/legal"),
    screenOf<OtherGamesScreenState>("/othergames"),
    screenOf<HalvernIntroScreenState>("/halvernintro"),
    screenOf<LegacyUpgradeRequestScreenState>("/legacyupgraderequest"),
};

// The screen a route shows, or nullptr for the "unknown route" page.
[[nodiscard]] constexpr const Screen* screenForRoute(std::string_view route) {
    for (const Screen& screen : kScreens) {
        if (screen.route == route) {
            return &screen;
        }
    }
    return nullptr;
}

// The screen of a screen type, or nullptr for a name that is none.
[[nodiscard]] constexpr const Screen* screenOfType(std::string_view type) {
    for (const Screen& screen : kScreens) {
        if (screen.type == type) {
            return &screen;
        }
    }
    return nullptr;
}

}  // namespace sdkui

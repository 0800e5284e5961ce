#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sdkui {

// A route the host can name, and the screen type whose screen it shows.
struct Route {
    std::string_view name;
    std::string_view screenType;
};

// Matched in this order by exact, case-sensitive equality. Every other name shows the
// "unknown route" page.
inline constexpr std::array kRoutes = {
    Route{"/othergames", "OtherGamesScreen"},
    Route{"/legacyupgraderequest", "LegacyUpgradeRequestScreen"},
    Route{"/options", "OptionsScreen"},
    Route{"/loading", "LoadingScreen"},
    Route{"/halvernintro", "HalvernIntroScreen"},
    Route{"/notice", "NoticeScreen"},
    Route{"/legal", "LegalScreen"},
};

// The screen type that a route name shows, or nothing for the "unknown route" page.
[[nodiscard]] constexpr std::optional<std::string_view> screenTypeForRoute(std::string_view name) {
    for (const auto& route : kRoutes) {
        if (route.name == name) {
            return route.screenType;
        }
    }
    return std::nullopt;
}

// Whether a name is the screen type of a route.
[[nodiscard]] constexpr bool isScreenType(std::string_view name) {
    for (const auto& route : kRoutes) {
        if (route.screenType == name) {
            return true;
        }
    }
    return false;
}

}  // namespace sdkui

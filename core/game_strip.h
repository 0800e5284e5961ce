#pragma once

#include <string>
#include <string_view>

namespace sdkui {

// The size of every picture in the other games strip: h is the view height less 100, at most 200,
// and the width 1.5 h. A view of 100 or less leaves no room: the size is 0 by 0 and the strip
// shows nothing.
struct PictureSize {
    double width;
    double height;

    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

[[nodiscard]] PictureSize gamePictureSize(double viewHeight);

// The asset that pictures a game: "assets/images/<name>.png", the name as the host wrote it.
[[nodiscard]] std::string gamePicturePath(std::string_view name);

// Gaps between neighbouring pictures of the strip (none before the first or after the last).
inline constexpr double kGamePictureGap = 14;

}  // namespace sdkui

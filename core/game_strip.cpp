/*
 * Sizes the strip's pictures and builds their asset paths; a view height of 250 gives 225 by 150.
 */
#include "game_strip.h"

#include <algorithm>

namespace sdkui {

PictureSize gamePictureSize(double viewHeight) {
    const double height = std::clamp(viewHeight - 100, 0.0, 200.0);
    return {1.5 * height, height};
}

std::string gamePicturePath(std::string_view name) {
    return "assets/images/" + std::string(name) + ".png";
}

}  // namespace sdkui

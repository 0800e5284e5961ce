/*
 * Derives each page's opacity from its own entry progress and its upper neighbour's, in one pass.
 */
#include "page_fade.h"

namespace sdkui {

std::vector<double> pageOpacities(std::span<const double> entryProgress) {
    std::vector<double> opacities(entryProgress.size());
    for (std::size_t i = 0; i < entryProgress.size(); ++i) {
        const double above = i + 1 < entryProgress.size() ? entryProgress[i + 1] : 0.0;
        // Progress {1, 0.4} stays {1, 0.4}, but {1, 1} gives {0, 1}.
        opacities[i] = above < 1.0 ? entryProgress[i] : 0.0;
    }
    return opacities;
}

}  // namespace sdkui

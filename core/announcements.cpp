/*
 * Compares two accessible trees, matching nodes by id, and lists what a reader should say. A
 * renamed window is looked for first and ends the search, so the new page's other nodes are not
 * read out on top of its name. Otherwise the nodes of the new tree are taken in order.
 */
#include "announcements.h"

#include <algorithm>

namespace sdkui {

namespace {

// The pointer leads into the given vector and is valid only while that is unchanged; null means
// that the id is not there.
const ReadNode* findById(const std::vector<ReadNode>& nodes, std::int64_t id) {
    const auto found = std::find_if(nodes.begin(), nodes.end(),
                                    [id](const ReadNode& node) { return node.id == id; });
    return found != nodes.end() ? &*found : nullptr;
}

bool isError(const ReadNode& node) {
    return node.role == "text" && !node.description.empty();
}

}  // namespace

std::vector<Announcement> announcementsFor(const std::vector<ReadNode>& before,
                                           const std::vector<ReadNode>& after) {
    if (before.empty()) {
        return {};
    }
    for (const ReadNode& node : after) {
        if (node.role != "window") {
            continue;
        }
        const ReadNode* was = findById(before, node.id);
        if (was != nullptr && was->name != node.name && !node.name.empty()) {
            return {{node.name, false}};
        }
    }
    std::vector<Announcement> said;
    for (const ReadNode& node : after) {
        const ReadNode* was = findById(before, node.id);
        // A node counts as reworded if it is new or if its name or role differs.
        const bool reworded = was == nullptr || was->name != node.name || was->role != node.role;
        if (node.name.empty() || !reworded) {
            continue;
        }
        if (isError(node)) {
            // A heading or plain text needs an earlier node to be said, so one that has just
            // appeared stays silent, while a progress bar is said on appearing too.
            said.push_back({node.name, true});
        } else if (node.role == "progressbar" ||
                   (was != nullptr && (node.role == "heading" || node.role == "text"))) {
            said.push_back({node.name, false});
        }
    }
    return said;
}

}  // namespace sdkui

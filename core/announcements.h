#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdkui {

// A node of the accessible tree as the announcement rules read it ("window", "heading", "text",
// "progressbar" and so on; an error is a text that names its line in its description).
struct ReadNode {
    std::int64_t id = 0;
    std::string role;
    std::string name;
    std::string description;
};

// What a reader should say unasked: polite waits for what it is saying, assertive interrupts.
struct Announcement {
    std::string text;
    bool assertive = false;

    friend bool operator==(const Announcement&, const Announcement&) = default;
};

// What a reader should say about the change from one tree to the next (both in reading order):
// nothing for the first tree; a new page's name (the window's) alone; else each error that
// appears or changes (assertive), each busy view that appears or changes its words, and each
// heading or text whose words change (polite).
[[nodiscard]] std::vector<Announcement> announcementsFor(const std::vector<ReadNode>& before,
                                                         const std::vector<ReadNode>& after);

}  // namespace sdkui

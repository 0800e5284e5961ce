/*
 * Lists, as compile-time constants, the calls that screens send to the host: one ScreenAction per
 * control, then an array per screen that gathers them. Each constant sets either method or nameKey
 * and leaves the other empty, so a sender has to check which one is filled before it can name the
 * call. The initial state request is a bare name and appears in none of the arrays.
 */
#pragma once

#include <array>
#include <string_view>

namespace sdkui {

// A call a screen sends to the host when the player acts. Its method name is fixed, or the host
// chooses it: then nameKey is the state key that holds the name.
struct ScreenAction {
    // Designated initializers must follow the order of these fields, so moving one breaks the
    // constants below.
    std::string_view method{};
    std::string_view nameKey{};
    std::string_view argument{};  // what the argument holds; empty for none (null)
    std::string_view sentWhen{};
};

// Sent by every screen state at first show, with its screen type name.
inline constexpr std::string_view kRequestInitialState = "requestinitialstate";

inline constexpr ScreenAction kDismiss{
    .method = "dismiss", .sentWhen = "the close button, shown while \"dismissable\" is true"};

// These share their key names with the first two options buttons; the array they stand in tells
// them apart.
inline constexpr ScreenAction kNoticeButton1{.nameKey = "button1action", .sentWhen = "button 1"};
inline constexpr ScreenAction kNoticeButton2{.nameKey = "button2action", .sentWhen = "button 2"};

inline constexpr ScreenAction kOptionsButton1{.nameKey = "button1action", .sentWhen = "button 1"};
inline constexpr ScreenAction kOptionsButton2{.nameKey = "button2action", .sentWhen = "button 2"};
inline constexpr ScreenAction kOptionsButton3{.nameKey = "button3action", .sentWhen = "button 3"};
inline constexpr ScreenAction kOptionsButton4{.nameKey = "button4action", .sentWhen = "button 4"};
inline constexpr ScreenAction kOptionsFooterAddress{.method = "footerurl",
                                                    .argument = "the tapped address (text)",
                                                    .sentWhen = "an address in the footer"};

inline constexpr ScreenAction kLegalLink{
    .method = "urltap", .argument = "the link's address (text)", .sentWhen = "a document link"};
inline constexpr ScreenAction kLegalNext{.method = "next",
                                         .sentWhen = "the next button, while the box is ticked"};

// The name travels inside a list of one, while the footer address and the legal link are described
// as bare texts.
inline constexpr ScreenAction kGameTapped{.method = "gametapped",
                                          .argument = "a list of one text: the game's name",
                                          .sentWhen = "a game's picture"};

inline constexpr ScreenAction kHalvernSignIn{.method = "halvernsignin",
                                             .sentWhen = "the sign-in button"};
inline constexpr ScreenAction kHalvernSignUp{.method = "halvernsignup",
                                             .sentWhen = "the sign-up line"};
// Takes its name from kDismiss, so both close buttons reach the host under the same name; only the
// condition differs.
inline constexpr ScreenAction kHalvernClose{.method = kDismiss.method,
                                            .sentWhen = "the close button (always shown)"};

inline constexpr ScreenAction kPickProof{.method = "pickproof",
                                         .sentWhen = "the receipt button or picture"};
inline constexpr ScreenAction kMoreReceiptInfo{.method = "morereceiptinfo",
                                               .sentWhen = "the link in the receipt description"};
inline constexpr ScreenAction kPolicy{.method = "policy", .sentWhen = "the policy link"};
// A list has no keys, so position alone tells the five values apart.
inline constexpr ScreenAction kSubmit{
    .method = "submit",
    .argument =
        "a list of five: e-mail (text), \"imagepath\" (text), details (text), "
        "\"policychecked\" (true/false), transaction ID (text)",
    .sentWhen = "the submit button, while not \"loading\""};

// Every action of each screen, in the order a reference lists them; each state names its own.
inline constexpr std::array<ScreenAction, 0> kLoadingActions{};
// Index i holds button i + 1, so kNoticeButtons[0] is button 1. Element type and size are deduced
// from the entries, which the empty loading list above cannot do.
inline constexpr std::array kNoticeButtons{kNoticeButton1, kNoticeButton2};
inline constexpr std::array kNoticeActions{kNoticeButton1, kNoticeButton2, kDismiss};
inline constexpr std::array kOptionsButtons{kOptionsButton1, kOptionsButton2, kOptionsButton3,
                                            kOptionsButton4};
// Starts with the same four buttons as kOptionsButtons; a fifth would have to be added to both
// arrays.
inline constexpr std::array kOptionsActions{kOptionsButton1, kOptionsButton2,       kOptionsButton3,
                                            kOptionsButton4, kOptionsFooterAddress, kDismiss};
inline constexpr std::array kLegalActions{kLegalLink, kLegalNext, kDismiss};
inline constexpr std::array kOtherGamesActions{kGameTapped, kDismiss};
// Holds kHalvernClose in place of kDismiss, because this close button does not depend on
// "dismissable".
inline constexpr std::array kHalvernIntroActions{kHalvernSignIn, kHalvernSignUp, kHalvernClose};
inline constexpr std::array kUpgradeRequestActions{kPickProof, kMoreReceiptInfo, kPolicy, kSubmit,
                                                   kDismiss};

}  // namespace sdkui

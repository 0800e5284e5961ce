// Reading an accessibility update in C: decoded once into a handle, every field of the schema
// read from it in constant time per call.

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "sdkui/codec.h"
#include "sdkui/sdkui.h"

// Decodes the bytes of an accessibility update into a handle and answers questions about it from
// C. sdkui_tree_update_read decodes once, checks the top level and keeps pointers to the three
// lists inside the decoded value, so that later calls only look things up. The node readers go
// through readNode, which checks the handle and the index, then find a key in that node and check
// the kind of its value. After reading, the handle is not changed; the caller ends it with
// sdkui_tree_update_free.
struct sdkui_tree_update {
    // Owns everything decoded. The list pointers below lead into it, so it must not be replaced,
    // moved or changed once they are set.
    sdkui::Value value;
    // This and the next two are not null in a handle that sdkui_tree_update_read has returned, so
    // the readers use them without a test.
    const sdkui::Value::List* nodes = nullptr;
    const sdkui::Value::List* removed = nullptr;
    const sdkui::Value::List* announcements = nullptr;
    std::int64_t root = 0;
    // Empty when the update names no node by an integer, so that 0 remains an ordinary node
    // number.
    std::optional<std::int64_t> focus;
};

namespace {

// Null stands for a missing key and for a value of another kind alike. The pointer leads into map
// and is good only as long as map is.
const sdkui::Value::List* listIn(const sdkui::Value& map, std::string_view key) {
    const sdkui::Value* found = map.find(key);
    return found != nullptr ? found->as<sdkui::Value::List>() : nullptr;
}

const std::string* textIn(const sdkui::Value& map, std::string_view key) {
    const sdkui::Value* found = map.find(key);
    return found != nullptr ? found->as<std::string>() : nullptr;
}

const std::int64_t* wholeIn(const sdkui::Value& map, std::string_view key) {
    const sdkui::Value* found = map.find(key);
    return found != nullptr ? found->as<std::int64_t>() : nullptr;
}

// Copies text with its terminating zero when it fits in room bytes; needed (if given) always
// says how many bytes that takes. A null out with room 0 only asks for the size.
sdkui_status copyOut(const std::string& text, char* out, std::size_t room, std::size_t* needed) {
    // Written before any test of out or room, so a failed call still tells the size. "abc" with
    // room 2 gives SDKUI_FAILED and sets needed to 4, and a second call with room 4 succeeds.
    if (needed != nullptr) {
        *needed = text.size() + 1;
    }
    if (out == nullptr) {
        // A null out counts as a question for the size only with room 0 and a place to put the
        // answer; in any other combination it is a missing argument.
        return room == 0 && needed != nullptr ? SDKUI_OK : SDKUI_NULL_ARGUMENT;
    }
    if (text.size() + 1 > room) {
        return SDKUI_FAILED;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return SDKUI_OK;
}

// Hands the node at index to read; SDKUI_NULL_ARGUMENT for a null update, SDKUI_FAILED past
// its nodes.
template <typename Read>
sdkui_status readNode(const sdkui_tree_update* update, std::size_t index, Read read) {
    if (update == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    // The one index check for all node readers. read gets a reference into the update, not a copy.
    return index < update->nodes->size() ? read((*update->nodes)[index]) : SDKUI_FAILED;
}

}  // namespace

extern "C" {

// Gives a complete handle or null, without saying what was wrong. Only the top level is checked
// here, so the readers test the items inside the lists themselves.
sdkui_tree_update* sdkui_tree_update_read(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr) {
        return nullptr;
    }
    try {
        auto decoded = sdkui::decodeValue(sdkui::ByteView(bytes, size));
        if (!decoded.ok()) {
            return nullptr;
        }
        auto update = std::make_unique<sdkui_tree_update>();
        // The value is moved to its final place before the lists are looked up, so that the
        // pointers lead into the handle's own value and not into the local result.
        update->value = std::move(decoded).value();
        update->nodes = listIn(update->value, "nodes");
        update->removed = listIn(update->value, "removed");
        update->announcements = listIn(update->value, "announcements");
        const std::int64_t* root = wholeIn(update->value, "root");
        // focus has to be present but may be something other than an integer. wholeIn would give
        // null in both cases, so the key is looked up directly.
        const sdkui::Value* focus = update->value.find("focus");
        if (update->nodes == nullptr || update->removed == nullptr ||
            update->announcements == nullptr || root == nullptr || focus == nullptr) {
            return nullptr;
        }
        update->root = *root;
        if (const auto* id = focus->as<std::int64_t>()) {
            update->focus = *id;
        }
        // Until this point an early return frees the update through the unique_ptr; from here on
        // the caller owns it.
        return update.release();
    } catch (...) {
        return nullptr;
    }
}

void sdkui_tree_update_free(sdkui_tree_update* update) {
    delete update;
}

sdkui_status sdkui_tree_update_root(const sdkui_tree_update* update, int64_t* root) {
    if (update == nullptr || root == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    *root = update->root;
    return SDKUI_OK;
}

// Without a focus both outputs are set to 0. Since 0 could also be a node's number, has_focus
// decides whether focus means anything.
sdkui_status sdkui_tree_update_focus(const sdkui_tree_update* update, int* has_focus,
                                     int64_t* focus) {
    if (update == nullptr || has_focus == nullptr || focus == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    *has_focus = update->focus ? 1 : 0;
    *focus = update->focus.value_or(0);
    return SDKUI_OK;
}

sdkui_status sdkui_tree_update_count(const sdkui_tree_update* update, const char* list,
                                     size_t* count) {
    if (update == nullptr || list == nullptr || count == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    const std::string_view name(list);
    const sdkui::Value::List* counted = name == "nodes"           ? update->nodes
                                        : name == "removed"       ? update->removed
                                        : name == "announcements" ? update->announcements
                                                                  : nullptr;
    // The stored lists are not null, so null here can only mean a name that matched none of the
    // three.
    if (counted == nullptr) {
        return SDKUI_FAILED;
    }
    *count = counted->size();
    return SDKUI_OK;
}

sdkui_status sdkui_tree_update_removed(const sdkui_tree_update* update, size_t index, int64_t* id) {
    if (update == nullptr || id == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    // An index past the end and an item that is not an integer both end as null, so one test below
    // covers them.
    const auto* removed =
        index < update->removed->size() ? (*update->removed)[index].as<std::int64_t>() : nullptr;
    if (removed == nullptr) {
        return SDKUI_FAILED;
    }
    *id = *removed;
    return SDKUI_OK;
}

sdkui_status sdkui_tree_update_announcement(const sdkui_tree_update* update, size_t index,
                                            char* text, size_t room, size_t* needed,
                                            int* assertive) {
    // text is not tested here, because null is how a caller asks for the size; copyOut decides
    // whether that question is well formed.
    if (update == nullptr || assertive == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    if (index >= update->announcements->size()) {
        return SDKUI_FAILED;
    }
    const sdkui::Value& said = (*update->announcements)[index];
    const std::string* words = textIn(said, "text");
    // The politeness must be present as text, but any word other than "assertive" is reported as
    // 0.
    const std::string* politeness = textIn(said, "politeness");
    if (words == nullptr || politeness == nullptr) {
        return SDKUI_FAILED;
    }
    *assertive = *politeness == "assertive" ? 1 : 0;
    // assertive has been written by now, so a caller that only asked for the size, or whose buffer
    // was too small, has it already.
    return copyOut(*words, text, room, needed);
}

sdkui_status sdkui_tree_node_number(const sdkui_tree_update* update, size_t index, const char* key,
                                    int64_t* number) {
    if (key == nullptr || number == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readNode(update, index, [&](const sdkui::Value& node) {
        const std::int64_t* whole = wholeIn(node, key);
        // A missing key and a value of another kind both fail and leave number as it was.
        if (whole == nullptr) {
            return SDKUI_FAILED;
        }
        *number = *whole;
        return SDKUI_OK;
    });
}

// Usually called twice for a text of unknown length: first with a null text, room 0 and needed,
// then with a buffer of the size that needed gave.
sdkui_status sdkui_tree_node_text(const sdkui_tree_update* update, size_t index, const char* key,
                                  char* text, size_t room, size_t* needed) {
    if (key == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readNode(update, index, [&](const sdkui::Value& node) {
        const std::string* found = textIn(node, key);
        // When the node has no such text, copyOut is not reached and needed is not written.
        return found != nullptr ? copyOut(*found, text, room, needed) : SDKUI_FAILED;
    });
}

sdkui_status sdkui_tree_node_has(const sdkui_tree_update* update, size_t index, const char* word,
                                 int* has) {
    if (word == nullptr || has == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readNode(update, index, [&](const sdkui::Value& node) {
        *has = 0;
        // The word is sought in both lists, and the answer does not tell which one held it. A word
        // found nowhere, or a list the node lacks, is no failure: the call returns SDKUI_OK with
        // has at 0.
        for (const char* key : {"states", "actions"}) {
            const sdkui::Value::List* words = listIn(node, key);
            if (words != nullptr &&
                std::find(words->begin(), words->end(), sdkui::Value(word)) != words->end()) {
                *has = 1;
            }
        }
        return SDKUI_OK;
    });
}

sdkui_status sdkui_tree_node_child_count(const sdkui_tree_update* update, size_t index,
                                         size_t* count) {
    if (count == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readNode(update, index, [&](const sdkui::Value& node) {
        const sdkui::Value::List* children = listIn(node, "children");
        // Unlike in sdkui_tree_node_has, a missing list is a failure here and is not reported as a
        // count of zero.
        if (children == nullptr) {
            return SDKUI_FAILED;
        }
        *count = children->size();
        return SDKUI_OK;
    });
}

sdkui_status sdkui_tree_node_child(const sdkui_tree_update* update, size_t index, size_t child,
                                   int64_t* id) {
    if (id == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readNode(update, index, [&](const sdkui::Value& node) {
        const sdkui::Value::List* children = listIn(node, "children");
        // child counts within this node's own list: with 2 children, 0 and 1 are read and 2 gives
        // SDKUI_FAILED, as does an item that is not an integer.
        const auto* found = children != nullptr && child < children->size()
                                ? (*children)[child].as<std::int64_t>()
                                : nullptr;
        if (found == nullptr) {
            return SDKUI_FAILED;
        }
        *id = *found;
        return SDKUI_OK;
    });
}

sdkui_status sdkui_tree_node_bounds(const sdkui_tree_update* update, size_t index, double* x,
                                    double* y, double* width, double* height) {
    if (x == nullptr || y == nullptr || width == nullptr || height == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readNode(update, index, [&](const sdkui::Value& node) {
        const sdkui::Value::List* box = listIn(node, "bounds");
        // The box is exactly four numbers, so a shorter list is not read past its end and a longer
        // one is refused.
        if (box == nullptr || box->size() != 4) {
            return SDKUI_FAILED;
        }
        // The order of this array gives each position its meaning: item 0 goes to x and item 3 to
        // height.
        double* const out[] = {x, y, width, height};
        // All four are gathered before any is written. If the third item were no double, writing
        // at once would leave the caller with a new x and y beside an old width and height.
        double read[4] = {};
        for (std::size_t i = 0; i < 4; ++i) {
            // Only a double is accepted, so a coordinate stored as an integer makes the call fail.
            const auto* number = (*box)[i].as<double>();
            if (number == nullptr) {
                return SDKUI_FAILED;
            }
            read[i] = *number;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            *out[i] = read[i];
        }
        return SDKUI_OK;
    });
}

}  // extern "C"

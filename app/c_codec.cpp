// The standard encoding for C hosts: building the calls they send, reading the calls they get.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "core/console.h"
#include "core/utf8.h"
#include "sdkui/codec.h"
#include "sdkui/sdkui.h"

// Lets a C host write and read encoded calls without touching a C++ type. To send, a builder from
// sdkui_call_begin collects keys and values, sdkui_call_bytes encodes them and keeps the result,
// and sdkui_call_free ends it. Reading a call needs no handle: the readers decode the whole
// message at each call, check the kind of the argument and copy the answer into the caller's
// memory. The accessibility readers follow the same pattern, opening and freeing a tree update
// within one call.
struct sdkui_call_builder {
    std::string method;
    sdkui::Value::Map argument;
    // Encoded when asked for, and again only after the builder got more: the bytes handed out
    // stay valid until then.
    sdkui::Bytes encoded;
    // True while encoded matches the method and argument: sdkui_call_bytes sets it and add clears
    // it.
    bool encodedAll = false;
};

namespace {

// Texts travel as UTF-8: one that is not would make the module refuse the whole call, with
// every good key in it, so the builder refuses it at once.
bool isUtf8(const char* call, const char* what, const char* text) {
    // The view measures text up to its zero, so the callers rule out null before they come here.
    if (sdkui::isValidUtf8(std::string_view(text))) {
        return true;
    }
    sdkui::printToConsole(std::string(call) + ": the " + what + " is not valid UTF-8; refused");
    return false;
}

// The shared last step of the three add functions. It expects a key already tested as UTF-8 and
// handles only null and a failure while storing.
sdkui_status add(sdkui_call_builder* call, const char* key, sdkui::Value value) noexcept {
    if (call == nullptr || key == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    try {
        // Appends without looking for the key, so a key given twice is in the argument twice. The
        // flag is cleared only after this succeeds, so a failed add leaves bytes handed out
        // earlier valid.
        call->argument.emplace_back(sdkui::Value(key), std::move(value));
        call->encodedAll = false;
        return SDKUI_OK;
    } catch (...) {
        return SDKUI_FAILED;
    }
}

// Copies text with its terminating zero when it fits in room bytes.
sdkui_status copyOut(const std::string& text, char* out, std::size_t room) {
    if (out == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    // The terminating zero counts: "abc" needs room for 4, so a room of 3 fails and leaves out
    // untouched.
    if (text.size() + 1 > room) {
        return SDKUI_FAILED;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return SDKUI_OK;
}

// Hands the list argument of a call to read; SDKUI_FAILED when the bytes are no call or the
// argument no list.
template <typename Read>
sdkui_status readListArgument(const uint8_t* message, size_t size, Read read) {
    if (message == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    const auto call = sdkui::decodeMethodCall(sdkui::ByteView(message, size));
    // A failed decode and an argument of another kind both end as null, so one test covers them.
    // The list lies inside call, which stays alive until read has returned.
    const auto* list = call.ok() ? call.value().argument.as<sdkui::Value::List>() : nullptr;
    return list != nullptr ? read(*list) : SDKUI_FAILED;
}

// Hands the item at index of a call's list argument to read; SDKUI_FAILED past its end.
template <typename Read>
sdkui_status readListItem(const uint8_t* message, size_t size, size_t index, Read read) {
    return readListArgument(message, size, [&](const sdkui::Value::List& list) {
        // With 3 items, index 2 is the last one read and index 3 gives SDKUI_FAILED.
        return index < list.size() ? read(list[index]) : SDKUI_FAILED;
    });
}

// Reads an accessibility update from its bytes through the update handle's readers, which
// decode it once; SDKUI_FAILED when the bytes are no update.
template <typename Read>
sdkui_status readUpdate(const uint8_t* bytes, size_t size, Read read) {
    if (bytes == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    // The deleter frees the handle on every way out, so read must copy what it wants: nothing
    // inside the update outlives this call.
    const std::unique_ptr<sdkui_tree_update, void (*)(sdkui_tree_update*)> update(
        sdkui_tree_update_read(bytes, size), sdkui_tree_update_free);
    return update ? read(update.get()) : SDKUI_FAILED;
}

}  // namespace

extern "C" {

sdkui_call_builder* sdkui_call_begin(const char* method) {
    // A missing name, a name that is not UTF-8 and a failed allocation all give null; only the
    // second prints a line here. The builder copies the name, so the caller may free its own.
    if (method == nullptr || !isUtf8("sdkui_call_begin", "method name", method)) {
        return nullptr;
    }
    try {
        return new sdkui_call_builder{method, {}, {}, false};
    } catch (...) {
        return nullptr;
    }
}

sdkui_status sdkui_call_add_text(sdkui_call_builder* call, const char* key, const char* utf8) {
    // Tested here although add tests two of them again, because neither isUtf8 nor the Value built
    // from utf8 may be given a null pointer.
    if (call == nullptr || key == nullptr || utf8 == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    if (!isUtf8("sdkui_call_add_text", "key", key) ||
        !isUtf8("sdkui_call_add_text", "text", utf8)) {
        return SDKUI_FAILED;
    }
    return add(call, key, sdkui::Value(utf8));
}

sdkui_status sdkui_call_add_flag(sdkui_call_builder* call, const char* key, int flag) {
    // A null key skips this test and goes on to add, which answers SDKUI_NULL_ARGUMENT.
    // sdkui_call_add_number does the same.
    if (key != nullptr && !isUtf8("sdkui_call_add_flag", "key", key)) {
        return SDKUI_FAILED;
    }
    return add(call, key, sdkui::Value(flag != 0));
}

sdkui_status sdkui_call_add_number(sdkui_call_builder* call, const char* key, double number) {
    if (key != nullptr && !isUtf8("sdkui_call_add_number", "key", key)) {
        return SDKUI_FAILED;
    }
    // Kept as a double even when it is whole: 3 is stored as 3.0, not as the integer kind that
    // sdkui_call_list_number also knows.
    return add(call, key, sdkui::Value(number));
}

// The bytes belong to the builder and must not be freed by the caller. With nothing added in
// between, a second call returns the same pointer without encoding again.
const uint8_t* sdkui_call_bytes(sdkui_call_builder* call, size_t* size) {
    if (call == nullptr || size == nullptr) {
        return nullptr;
    }
    if (!call->encodedAll) {
        try {
            call->encoded = sdkui::encodeMethodCall({call->method, call->argument});
            // Set only after the encoding has been stored. If encoding throws, the flag stays
            // false, size is not written, and the next call tries again.
            call->encodedAll = true;
        } catch (...) {
            return nullptr;
        }
    }
    *size = call->encoded.size();
    return call->encoded.data();
}

// Also ends the bytes that sdkui_call_bytes returned, so the host must be finished with them. Null
// does nothing.
void sdkui_call_free(sdkui_call_builder* call) {
    delete call;
}

sdkui_status sdkui_call_method(const uint8_t* message, size_t size, char* method, size_t room) {
    if (message == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    const auto call = sdkui::decodeMethodCall(sdkui::ByteView(message, size));
    // copyOut tests the method buffer, so bytes that are no call give SDKUI_FAILED even when that
    // buffer is null.
    return call.ok() ? copyOut(call.value().method, method, room) : SDKUI_FAILED;
}

sdkui_status sdkui_call_text_argument(const uint8_t* message, size_t size, char* text,
                                      size_t room) {
    if (message == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    const auto call = sdkui::decodeMethodCall(sdkui::ByteView(message, size));
    const std::string* argument = call.ok() ? call.value().argument.as<std::string>() : nullptr;
    return argument != nullptr ? copyOut(*argument, text, room) : SDKUI_FAILED;
}

sdkui_status sdkui_call_list_size(const uint8_t* message, size_t size, size_t* count) {
    if (count == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readListArgument(message, size, [&](const sdkui::Value::List& list) {
        *count = list.size();
        return SDKUI_OK;
    });
}

sdkui_status sdkui_call_list_text(const uint8_t* message, size_t size, size_t index, char* text,
                                  size_t room) {
    // copyOut would refuse null as well, but testing first gives SDKUI_NULL_ARGUMENT even when the
    // message is bad or the index is past the end.
    if (text == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readListItem(message, size, index, [&](const sdkui::Value& item) {
        const auto* value = item.as<std::string>();
        return value != nullptr ? copyOut(*value, text, room) : SDKUI_FAILED;
    });
}

sdkui_status sdkui_call_list_flag(const uint8_t* message, size_t size, size_t index, int* flag) {
    if (flag == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readListItem(message, size, index, [&](const sdkui::Value& item) {
        // Only a value stored as a flag counts; a number in its place gives SDKUI_FAILED and
        // leaves flag as it was.
        const auto* value = item.as<bool>();
        if (value == nullptr) {
            return SDKUI_FAILED;
        }
        *flag = *value ? 1 : 0;
        return SDKUI_OK;
    });
}

sdkui_status sdkui_call_list_number(const uint8_t* message, size_t size, size_t index,
                                    double* number) {
    if (number == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readListItem(message, size, index, [&](const sdkui::Value& item) {
        // Integers and doubles are separate kinds of value, and both are accepted: a stored
        // integer 7 comes out as 7.0. Integers beyond 2^53 may be rounded, since a double cannot
        // hold them all.
        if (const auto* whole = item.as<std::int64_t>()) {
            *number = static_cast<double>(*whole);
        } else if (const auto* real = item.as<double>()) {
            *number = *real;
        } else {
            return SDKUI_FAILED;
        }
        return SDKUI_OK;
    });
}

sdkui_status sdkui_accessibility_node_count(const uint8_t* update, size_t size, size_t* count) {
    if (count == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    // The update is decoded anew at each call of these readers. Reading 5 fields of 100 nodes this
    // way decodes it 500 times, while one handle from sdkui_tree_update_read decodes it once.
    return readUpdate(update, size, [&](const sdkui_tree_update* read) {
        return sdkui_tree_update_count(read, "nodes", count);
    });
}

sdkui_status sdkui_accessibility_node_number(const uint8_t* update, size_t size, size_t index,
                                             const char* key, double* number) {
    if (key == nullptr || number == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readUpdate(update, size, [&](const sdkui_tree_update* read) {
        // The handle's reader gives an int64_t, so the number passes through a local and is
        // converted only on success; otherwise the caller's double keeps its value.
        int64_t whole = 0;
        const sdkui_status status = sdkui_tree_node_number(read, index, key, &whole);
        if (status == SDKUI_OK) {
            *number = double(whole);
        }
        return status;
    });
}

sdkui_status sdkui_accessibility_node_text(const uint8_t* update, size_t size, size_t index,
                                           const char* key, char* text, size_t room) {
    if (key == nullptr || text == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readUpdate(update, size, [&](const sdkui_tree_update* read) {
        // The null asks for no size, so a text that does not fit gives SDKUI_FAILED without
        // telling how much room it needs.
        return sdkui_tree_node_text(read, index, key, text, room, nullptr);
    });
}

sdkui_status sdkui_accessibility_node_has(const uint8_t* update, size_t size, size_t index,
                                          const char* word, int* has) {
    if (word == nullptr || has == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return readUpdate(update, size, [&](const sdkui_tree_update* read) {
        return sdkui_tree_node_has(read, index, word, has);
    });
}

}  // extern "C"

// The standard encoding for C hosts: building the calls they send, reading the calls they get.

#include <cstring>
#include <string>
#include <utility>

#include "sdkui/codec.h"
#include "sdkui/sdkui.h"

struct sdkui_call_builder {
    std::string method;
    sdkui::Value::Map argument;
    sdkui::Bytes encoded;
};

namespace {

sdkui_status add(sdkui_call_builder* call, const char* key, sdkui::Value value) noexcept {
    if (call == nullptr || key == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    try {
        call->argument.emplace_back(sdkui::Value(key), std::move(value));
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
    if (text.size() + 1 > room) {
        return SDKUI_FAILED;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return SDKUI_OK;
}

}  // namespace

extern "C" {

sdkui_call_builder* sdkui_call_begin(const char* method) {
    if (method == nullptr) {
        return nullptr;
    }
    try {
        return new sdkui_call_builder{method, {}, {}};
    } catch (...) {
        return nullptr;
    }
}

sdkui_status sdkui_call_add_text(sdkui_call_builder* call, const char* key, const char* utf8) {
    if (utf8 == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    return add(call, key, sdkui::Value(utf8));
}

sdkui_status sdkui_call_add_flag(sdkui_call_builder* call, const char* key, int flag) {
    return add(call, key, sdkui::Value(flag != 0));
}

sdkui_status sdkui_call_add_number(sdkui_call_builder* call, const char* key, double number) {
    return add(call, key, sdkui::Value(number));
}

const uint8_t* sdkui_call_bytes(sdkui_call_builder* call, size_t* size) {
    if (call == nullptr || size == nullptr) {
        return nullptr;
    }
    try {
        call->encoded = sdkui::encodeMethodCall({call->method, call->argument});
    } catch (...) {
        return nullptr;
    }
    *size = call->encoded.size();
    return call->encoded.data();
}

void sdkui_call_free(sdkui_call_builder* call) {
    delete call;
}

sdkui_status sdkui_call_method(const uint8_t* message, size_t size, char* method, size_t room) {
    if (message == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    const auto call = sdkui::decodeMethodCall(sdkui::ByteView(message, size));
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

}  // extern "C"

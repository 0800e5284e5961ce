/* The C interface's encoding helpers: a call built from texts of any length, flags and numbers,
 * and the method, text argument and list argument read back from a module's call; wrong bytes,
 * wrong kinds and small buffers are refused without writing. (c_game_frame_test sends such a call
 * to a screen.) */

#include <sdkui/sdkui.h>
#include <stdio.h>
#include <string.h>

#include "check.h"

/* "requestinitialstate" with "LoadingScreen", as the module sends it. */
static const uint8_t kRequest[] = {0x07, 0x13, 'r', 'e', 'q', 'u', 'e', 's', 't', 'i',  'n',  'i',
                                   't',  'i',  'a', 'l', 's', 't', 'a', 't', 'e', 0x07, 0x0d, 'L',
                                   'o',  'a',  'd', 'i', 'n', 'g', 'S', 'c', 'r', 'e',  'e',  'n'};

/* "submit" with a list of a text, an empty text, true and 7, as the module sends a list. */
static const uint8_t kSubmit[] = {0x07, 0x06, 's',  'u',  'b',  'm',  'i', 't',
                                  0x0c, 0x04, 0x07, 0x03, 'a',  '@',  'b', 0x07,
                                  0x00, 0x01, 0x03, 0x07, 0x00, 0x00, 0x00};

/* The list argument read back item by item, each as its kind only. */
static void reads_list_arguments(void) {
    size_t count = 0;
    CHECK(sdkui_call_list_size(kSubmit, sizeof kSubmit, &count) == SDKUI_OK && count == 4);
    char text[16] = "";
    CHECK(sdkui_call_list_text(kSubmit, sizeof kSubmit, 0, text, sizeof text) == SDKUI_OK);
    CHECK(strcmp(text, "a@b") == 0);
    CHECK(sdkui_call_list_text(kSubmit, sizeof kSubmit, 1, text, sizeof text) == SDKUI_OK);
    CHECK(strcmp(text, "") == 0);
    int flag = 0;
    CHECK(sdkui_call_list_flag(kSubmit, sizeof kSubmit, 2, &flag) == SDKUI_OK && flag == 1);
    double number = 0;
    CHECK(sdkui_call_list_number(kSubmit, sizeof kSubmit, 3, &number) == SDKUI_OK && number == 7.0);

    /* Another kind, past the end, too small a buffer, a map or text argument, truncated bytes:
     * refused, and nothing written. */
    char small[3] = "ok";
    const struct {
        const uint8_t* message;
        size_t size;
        size_t index;
    } refused[] = {{kSubmit, sizeof kSubmit, 2},
                   {kSubmit, sizeof kSubmit, 4},
                   {kSubmit, sizeof kSubmit, 0},
                   {kRequest, sizeof kRequest, 0},
                   {kSubmit, sizeof kSubmit - 1, 0}};
    for (size_t i = 0; i < sizeof refused / sizeof refused[0]; ++i) {
        CHECK(sdkui_call_list_text(refused[i].message, refused[i].size, refused[i].index, small,
                                   sizeof small) == SDKUI_FAILED);
        CHECK(strcmp(small, "ok") == 0);
    }
    flag = 5;
    number = 5;
    CHECK(sdkui_call_list_flag(kSubmit, sizeof kSubmit, 0, &flag) == SDKUI_FAILED && flag == 5);
    CHECK(sdkui_call_list_number(kSubmit, sizeof kSubmit, 2, &number) == SDKUI_FAILED &&
          number == 5);
    CHECK(sdkui_call_list_size(kRequest, sizeof kRequest, &count) == SDKUI_FAILED);
    CHECK(sdkui_call_list_size(NULL, 4, &count) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_call_list_flag(kSubmit, sizeof kSubmit, 2, NULL) == SDKUI_NULL_ARGUMENT);
}

/* A text, key or method name that is not UTF-8 is refused at the builder, which keeps what it
 * had: the module would refuse the whole call. */
static void refuses_what_is_not_utf8(void) {
    static const char* const kNotUtf8[] = {"\xff", "caf\xc3", "\xc0\xaf", "\xed\xa0\x80"};
    sdkui_call_builder* call = sdkui_call_begin("LoadingScreen.setState");
    CHECK(sdkui_call_add_text(call, "status", "caf\xc3\xa9") == SDKUI_OK);
    for (size_t i = 0; i < sizeof kNotUtf8 / sizeof kNotUtf8[0]; ++i) {
        CHECK(sdkui_call_begin(kNotUtf8[i]) == NULL);
        CHECK(sdkui_call_add_text(call, "status", kNotUtf8[i]) == SDKUI_FAILED);
        CHECK(sdkui_call_add_text(call, kNotUtf8[i], "text") == SDKUI_FAILED);
        CHECK(sdkui_call_add_flag(call, kNotUtf8[i], 1) == SDKUI_FAILED);
        CHECK(sdkui_call_add_number(call, kNotUtf8[i], 1) == SDKUI_FAILED);
    }
    size_t size = 0;
    const uint8_t* bytes = sdkui_call_bytes(call, &size);
    /* The method, then a map of the one good entry. */
    CHECK(bytes != NULL && bytes[24] == 0x0d && bytes[25] == 1);
    sdkui_call_free(call);
}

/* The bytes handed out stay valid until the builder gets more: asking again gives the same. */
static void keeps_its_bytes(void) {
    sdkui_call_builder* call = sdkui_call_begin("LoadingScreen.setState");
    CHECK(sdkui_call_add_text(call, "status", "Loading") == SDKUI_OK);
    size_t first_size = 0;
    size_t second_size = 0;
    const uint8_t* first = sdkui_call_bytes(call, &first_size);
    uint8_t copy[64];
    CHECK(first != NULL && first_size <= sizeof copy);
    memcpy(copy, first, first_size);
    const uint8_t* second = sdkui_call_bytes(call, &second_size);
    CHECK(second == first && second_size == first_size);
    CHECK(memcmp(first, copy, first_size) == 0);
    CHECK(sdkui_call_add_flag(call, "dismissable", 1) == SDKUI_OK);
    const uint8_t* third = sdkui_call_bytes(call, &second_size);
    CHECK(third != NULL && second_size > first_size);
    sdkui_call_free(call);
}

int main(void) {
    char long_text[1000];
    memset(long_text, 'x', sizeof long_text - 1);
    long_text[sizeof long_text - 1] = '\0';

    sdkui_call_builder* call = sdkui_call_begin("LoadingScreen.setState");
    CHECK(call != NULL);
    CHECK(sdkui_call_add_text(call, "status", long_text) == SDKUI_OK);
    CHECK(sdkui_call_add_flag(call, "dismissable", 1) == SDKUI_OK);
    CHECK(sdkui_call_add_number(call, "progress", 0.5) == SDKUI_OK);
    size_t size = 0;
    const uint8_t* bytes = sdkui_call_bytes(call, &size);
    CHECK(bytes != NULL && size > sizeof long_text);
    /* The standard encoding: the method as a text, then a map of three entries. */
    CHECK(bytes[0] == 0x07 && bytes[1] == 22 &&
          memcmp(bytes + 2, "LoadingScreen.setState", 22) == 0);
    CHECK(bytes[24] == 0x0d && bytes[25] == 3);
    /* The long text's length takes a marker and two bytes. */
    const uint8_t* status = bytes + 26 + 2 + 6;
    CHECK(status[0] == 0x07 && status[1] == 254 && status[2] == (999 & 0xff) &&
          status[3] == 999 >> 8);

    char method[64];
    CHECK(sdkui_call_method(bytes, size, method, sizeof method) == SDKUI_OK);
    CHECK(strcmp(method, "LoadingScreen.setState") == 0);
    char text[64];
    CHECK(sdkui_call_text_argument(bytes, size, text, sizeof text) == SDKUI_FAILED); /* a map */
    sdkui_call_free(call);

    CHECK(sdkui_call_method(kRequest, sizeof kRequest, method, sizeof method) == SDKUI_OK);
    CHECK(strcmp(method, "requestinitialstate") == 0);
    CHECK(sdkui_call_text_argument(kRequest, sizeof kRequest, text, sizeof text) == SDKUI_OK);
    CHECK(strcmp(text, "LoadingScreen") == 0);

    /* Too small a buffer, truncated bytes, nulls: refused, and nothing written. */
    char small[13] = "untouched";
    CHECK(sdkui_call_text_argument(kRequest, sizeof kRequest, small, sizeof small) == SDKUI_FAILED);
    CHECK(strcmp(small, "untouched") == 0);
    CHECK(sdkui_call_method(kRequest, 10, method, sizeof method) == SDKUI_FAILED);
    CHECK(sdkui_call_method(NULL, 4, method, sizeof method) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_call_method(kRequest, sizeof kRequest, NULL, 4) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_call_begin(NULL) == NULL);
    CHECK(sdkui_call_add_text(NULL, "a", "b") == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_call_bytes(NULL, &size) == NULL);
    sdkui_call_free(NULL);

    reads_list_arguments();
    refuses_what_is_not_utf8();
    keeps_its_bytes();

    if (failures == 0) {
        printf("c_codec_test: passed\n");
    }
    return failures == 0 ? 0 : 1;
}

#ifndef SDKUI_TESTS_C_GAME_HELPERS_H
#define SDKUI_TESTS_C_GAME_HELPERS_H

/* What the C test games share: a sink that answers every call with null, and the process's
 * memory. */

#include <malloc.h>
#include <sdkui/sdkui.h>

#include "check.h"

static const uint8_t kNullReply[] = {0x00, 0x00};

static inline void answer_only(const char* channel, const uint8_t* message, size_t size,
                               sdkui_pending_reply* reply, void* user_data) {
    (void)channel;
    (void)message;
    (void)size;
    (void)user_data;
    CHECK(sdkui_reply(reply, kNullReply, sizeof kNullReply) == SDKUI_OK);
}

/* The bytes the process holds from the heap: what a leak grows, without the pages the allocator
 * keeps from freed memory, which vary from run to run with how freed chunks fall. */
static inline size_t heap_in_use(void) {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

#endif

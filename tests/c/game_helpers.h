#ifndef SDKUI_TESTS_C_GAME_HELPERS_H
#define SDKUI_TESTS_C_GAME_HELPERS_H

/* What the C test games share: a sink that answers every call with null, and the process's
 * resident memory. */

#include <sdkui/sdkui.h>
#include <stdio.h>
#include <unistd.h>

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

/* The pages of the process in memory, in bytes. */
static inline size_t resident(void) {
    size_t pages = 0;
    size_t kept = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (statm != NULL) {
        if (fscanf(statm, "%zu %zu", &pages, &kept) != 2) {
            kept = 0;
        }
        fclose(statm);
    }
    return kept * (size_t)sysconf(_SC_PAGESIZE);
}

#endif

#ifndef SDKUI_TESTS_C_CHECK_H
#define SDKUI_TESTS_C_CHECK_H

/* The C tests' one assertion: prints the failed condition with its place and counts it. */

#include <stdio.h>

static int failures = 0;

#define CHECK(condition)                                                    \
    do {                                                                    \
        if (!(condition)) {                                                 \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                     \
        }                                                                   \
    } while (0)

#endif

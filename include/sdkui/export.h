#ifndef SDKUI_EXPORT_H
#define SDKUI_EXPORT_H

/* The library is built with every symbol hidden; what the public headers declare is marked with
 * SDKUI_EXPORT, and that alone is what a game links against. */
#if defined(__GNUC__) || defined(__clang__)
#define SDKUI_EXPORT __attribute__((visibility("default")))
#else
#define SDKUI_EXPORT
#endif

#endif

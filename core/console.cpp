#include "console.h"

#include <iostream>
#include <mutex>
#include <string>

namespace sdkui {

namespace {

// A refused call from another thread prints too: lines never interleave or race the sink.
std::recursive_mutex& consoleMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

LineSink& consoleSink() {
    static LineSink sink;
    return sink;
}

LineSink& uncaughtErrorReporter() {
    static LineSink reporter;
    return reporter;
}

}  // namespace

void setConsoleSink(LineSink sink) {
    const std::lock_guard lock(consoleMutex());
    consoleSink() = std::move(sink);
}

void printToConsole(std::string_view line) {
    const std::lock_guard lock(consoleMutex());
    if (consoleSink()) {
        consoleSink()(line);
    } else {
        std::cerr << line << '\n';
    }
}

void setUncaughtErrorReporter(LineSink reporter) {
    uncaughtErrorReporter() = std::move(reporter);
}

void reportUncaughtError(std::string_view failure) {
    if (uncaughtErrorReporter()) {
        uncaughtErrorReporter()(failure);
    } else {
        printToConsole(std::string(kUncaughtErrorPrefix) + std::string(failure));
    }
}

}  // namespace sdkui

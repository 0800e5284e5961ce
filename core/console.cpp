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

// Longer than any line of the module's own; a host's text inside one (an action name of a
// megabyte) is cut to it, so that one call prints a line a person can read.
constexpr std::size_t kLongestLine = 1024;

// The line, cut at a character's start at most kLongestLine bytes in, with how much was left out.
std::string bounded(std::string_view line) {
    if (line.size() <= kLongestLine) {
        return std::string(line);
    }
    std::size_t cut = kLongestLine;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    return std::string(line.substr(0, cut)) + "... (" + std::to_string(line.size() - cut) +
           " bytes more)";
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
    const std::string shown = bounded(line);
    const std::lock_guard lock(consoleMutex());
    if (consoleSink()) {
        consoleSink()(shown);
    } else {
        std::cerr << shown << '\n';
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

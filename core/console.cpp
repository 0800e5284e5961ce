#include "console.h"

#include <iostream>
#include <string>

namespace sdkui {

namespace {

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
    consoleSink() = std::move(sink);
}

void printToConsole(std::string_view line) {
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

#pragma once

#include <functional>
#include <string_view>

namespace sdkui {

// Lines the module prints for the developer. Each failure that is caught prints exactly one line.
inline constexpr std::string_view kCallErrorPrefix = "[Qt Quick] Call Error: ";
inline constexpr std::string_view kInvokeErrorPrefix = "[Qt Quick] invoke error: ";
inline constexpr std::string_view kUncaughtErrorPrefix =
    "[Qt Quick] Unhandled asynchronous error: ";

using LineSink = std::function<void(std::string_view line)>;

// Where console lines go; standard error until a sink is set. An empty sink restores that.
// Lines may come from any thread; the sink is called for one line at a time. A line longer than
// a kilobyte (a host's text in it) is cut there, saying how many bytes were left out.
void setConsoleSink(LineSink sink);
void printToConsole(std::string_view line);

// The process-wide report of an asynchronous failure that nobody caught. It prints one console
// line with kUncaughtErrorPrefix unless a reporter is set (tests and embedders may set one).
void setUncaughtErrorReporter(LineSink reporter);
void reportUncaughtError(std::string_view failure);

}  // namespace sdkui

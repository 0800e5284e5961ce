#pragma once

#include <QDir>
#include <functional>
#include <optional>
#include <string>

#include "sdkui/codec.h"
#include "sdkui/module.h"
#include "tools/driver/window_driver.h"

namespace sdkui {

// The automation of the "sdkui/preview" channel, shared by scenario scripts and external hosts:
// screenshot, tap, type, resize, insets, keyboard, inspect and quit.
class PreviewCommands {
public:
    // Screenshots with a relative path are written under outputFolder.
    PreviewCommands(Module& module, QDir outputFolder, std::function<void()> quit);

    // Whether a method is one of the commands, and whether an argument has the shape it needs.
    [[nodiscard]] static bool isCommand(std::string_view method);
    // Empty when the argument fits; otherwise what the command expects.
    [[nodiscard]] static std::optional<std::string> checkArgument(std::string_view method,
                                                                  const Value& argument);

    // Runs a command; the reply is success with a result, or an error saying what went wrong.
    [[nodiscard]] Reply run(std::string_view method, const Value& argument);

private:
    Module& module_;
    WindowDriver driver_;
    QDir outputFolder_;
    std::function<void()> quit_;
};

}  // namespace sdkui

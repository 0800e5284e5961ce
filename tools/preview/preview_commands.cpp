/*
 * Checks and runs the named commands that automate a preview window. A table gives each command a
 * name, a description of its argument and a test for it; checkArgument() looks a command up there,
 * and run() repeats that check before it acts. Screenshots, taps, typing, keys and inspection go
 * through the window driver, while size, insets and keyboard height go to the module. Failures
 * come back as error replies.
 */
#include "preview_commands.h"

#include <QQuickWindow>
#include <array>

namespace sdkui {

namespace {

// The numbers of a list of numbers, or nothing when it is not one of the given length.
std::optional<std::vector<double>> numbers(const Value& value, std::size_t count) {
    // Both number types are accepted, because whole numbers arrive as integers: [10, 20.5] holds
    // an integer and a double and gives 10.0 and 20.5. One item of another type rejects the whole
    // list.
    const auto* list = value.as<Value::List>();
    if (list == nullptr || list->size() != count) {
        return std::nullopt;
    }
    std::vector<double> out;
    for (const auto& item : *list) {
        if (const auto* d = item.as<double>()) {
            out.push_back(*d);
        } else if (const auto* i = item.as<std::int64_t>()) {
            out.push_back(static_cast<double>(*i));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// The expects text completes the sentence "<name> needs ...", so it is worded as a noun phrase.
struct Command {
    std::string_view name;
    std::string_view expects;
    bool (*fits)(const Value&);
};

// The tests here are what allows run() to dereference arguments unchecked. A new command needs an
// entry here and a branch in run(): with the entry alone it would fall through to quit.
constexpr std::array kCommands = {
    Command{"screenshot", "a file path (text)", [](const Value& v) { return v.is<std::string>(); }},
    Command{"tap", "a list of x and y, or an object name",
            [](const Value& v) { return v.is<std::string>() || numbers(v, 2).has_value(); }},
    Command{"type", "text", [](const Value& v) { return v.is<std::string>(); }},
    Command{"key",
            "a key name: tab, backtab, left, right, up, down, return, enter, space, "
            "select, escape or back",
            [](const Value& v) {
                // Asks the driver for its names, so a key added there is accepted here at once;
                // the text above has to be extended by hand.
                const auto* name = v.as<std::string>();
                return name != nullptr &&
                       WindowDriver::keyNames().contains(QString::fromStdString(*name));
            }},
    Command{"resize", "a list of width and height",
            [](const Value& v) {
                const auto size = numbers(v, 2);
                return size && (*size)[0] > 0 && (*size)[1] > 0;
            }},
    Command{"insets", "a list of left, top, right and bottom",
            [](const Value& v) { return numbers(v, 4).has_value(); }},
    Command{"keyboard", "the keyboard's height (a number, 0 when it is down)",
            [](const Value& v) {
                // Wraps the single value in a list of one to reuse numbers(): 300 becomes [300]
                // and then 300.0.
                const auto height = numbers(Value(Value::List{v}), 1);
                return height && (*height)[0] >= 0;
            }},
    Command{"inspect", "nothing", [](const Value&) { return true; }},
    Command{"quit", "nothing", [](const Value&) { return true; }},
};

const Command* findCommand(std::string_view method) {
    for (const auto& command : kCommands) {
        if (command.name == method) {
            return &command;
        }
    }
    return nullptr;
}

Reply failure(std::string code, std::string message) {
    return ErrorReply{std::move(code), std::move(message), nullptr, std::nullopt};
}

}  // namespace

// Keeps references to the module and its window, so both must outlive this object.
PreviewCommands::PreviewCommands(Module& module, QDir outputFolder, std::function<void()> quit)
    : module_(module),
      driver_(*module.window()),
      outputFolder_(std::move(outputFolder)),
      quit_(std::move(quit)) {}

bool PreviewCommands::isCommand(std::string_view method) {
    return findCommand(method) != nullptr;
}

std::optional<std::string> PreviewCommands::checkArgument(std::string_view method,
                                                          const Value& argument) {
    const auto* command = findCommand(method);
    if (command == nullptr) {
        return "an unknown command";
    }
    if (!command->fits(argument)) {
        return std::string(command->expects);
    }
    return std::nullopt;
}

Reply PreviewCommands::run(std::string_view method, const Value& argument) {
    // Repeated even for steps checked at loading, since a host may send anything. Unknown methods
    // end here too, with "an unknown command" as the text.
    if (auto expected = checkArgument(method, argument)) {
        return failure("bad-argument", std::string(method) + " needs " + *expected);
    }
    if (method == "screenshot") {
        // An absolute path is kept as it is. A relative "shots/a.png" lands in the output folder,
        // where "shots" is created if needed; the image format follows from the file's suffix.
        const QString path =
            outputFolder_.absoluteFilePath(QString::fromStdString(*argument.as<std::string>()));
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!driver_.grab().save(path)) {
            return failure("screenshot-failed", "could not write " + path.toStdString());
        }
        return Value(path.toStdString());
    }
    // What the host reads or touches stands where the last state map put it, as on a device,
    // where a frame is drawn before the player can see or touch anything.
    if (method == "tap" || method == "type" || method == "key" || method == "inspect") {
        driver_.drawFrame();
    }
    if (method == "tap") {
        if (const auto* name = argument.as<std::string>()) {
            // A name that is not found is a successful reply holding false, not an error, so the
            // caller has to look at the value. A tap at a point replies true wherever it lands.
            return Value(driver_.tap(QString::fromStdString(*name)));
        }
        const auto point = *numbers(argument, 2);
        driver_.tapAt(QPointF(point[0], point[1]));
        return Value(true);
    }
    if (method == "type") {
        return Value(driver_.type(QString::fromStdString(*argument.as<std::string>())));
    }
    if (method == "key") {
        return Value(driver_.pressKey(QString::fromStdString(*argument.as<std::string>())));
    }
    if (method == "resize") {
        const auto size = *numbers(argument, 2);
        module_.setViewSize(size[0], size[1]);
        return Value();
    }
    if (method == "insets") {
        const auto insets = *numbers(argument, 4);
        module_.setSafeAreaInsets({insets[0], insets[1], insets[2], insets[3]});
        return Value();
    }
    if (method == "keyboard") {
        module_.setKeyboardHeight((*numbers(Value(Value::List{argument}), 1))[0]);
        return Value();
    }
    if (method == "inspect") {
        return driver_.inspect();
    }
    // Only quit is left at this point. The reply is returned after the callback, so the callback
    // has to come back rather than end the process.
    quit_();
    return Value();
}

}  // namespace sdkui

/*
 * Turns a JSON scenario into a Scenario, or throws a ScenarioError that says where it is wrong.
 * loadScenario() reads the file, parseScenario() handles syntax errors, and Parser walks the
 * object key by key, passing along a place such as "script[2]" for its messages. Everything is
 * checked before anything is returned, preview commands included, so a mistake late in a script
 * shows at loading and not halfway through a run. JSON values that steps and state maps carry go
 * through toValue().
 */
#include "scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "preview_commands.h"

namespace sdkui {

namespace {

// Converts a JSON value with all that is inside it. Null, and any type not listed, becomes a null
// value.
Value toValue(const QJsonValue& json) {
    switch (json.type()) {
        case QJsonValue::Bool:
            return json.toBool();
        case QJsonValue::Double: {
            const double d = json.toDouble();
            // JSON has one number type, so whole numbers are made integers here: 500 and 500.0
            // both give the integer 500, while 0.5 and 1e16 stay doubles. The bound lies just
            // under 2^53 (about 9.007e15), up to which a double holds every integer exactly, so
            // the cast loses nothing.
            if (std::trunc(d) == d && std::abs(d) < 9.0e15) {
                return static_cast<std::int64_t>(d);
            }
            return d;
        }
        case QJsonValue::String:
            return json.toString().toStdString();
        case QJsonValue::Array: {
            Value::List list;
            for (const auto& item : json.toArray()) {
                list.push_back(toValue(item));
            }
            return list;
        }
        case QJsonValue::Object: {
            Value::Map map;
            const QJsonObject object = json.toObject();
            // QJsonObject iterates in key order, so the map's entries are sorted by key and do not
            // follow the order in the file.
            for (auto it = object.begin(); it != object.end(); ++it) {
                map.emplace_back(it.key().toStdString(), toValue(it.value()));
            }
            return map;
        }
        default:
            return nullptr;
    }
}

class Parser {
public:
    explicit Parser(QString fileName) : fileName_(std::move(fileName)) {}

    // Never returns, which is why the checks below go on without an else and step() can end with a
    // call to it. A message reads like "demo.json: script[2]: wait needs a number of
    // milliseconds".
    [[noreturn]] void fail(const std::string& place, const std::string& what) const {
        throw ScenarioError(fileName_.toStdString() + ": " + place + ": " + what);
    }

    std::vector<double> numbers(const QJsonValue& json, qsizetype count,
                                const std::string& place) const {
        const QJsonArray array = json.toArray();
        // Asks for the type as well as the length, because toArray() turns anything that is not an
        // array into an empty one.
        if (!json.isArray() || array.size() != count) {
            fail(place, "needs a list of " + std::to_string(count) + " numbers");
        }
        std::vector<double> out;
        for (const auto& item : array) {
            if (!item.isDouble()) {
                fail(place, "needs a list of " + std::to_string(count) + " numbers");
            }
            out.push_back(item.toDouble());
        }
        return out;
    }

    // Reads an object of objects, one state map for each screen type. An empty outer object is
    // fine and gives an empty result; an inner value that is not an object fails with its key in
    // the place, such as "states.menu".
    std::map<std::string, Value> stateMaps(const QJsonValue& json, const std::string& place) const {
        if (!json.isObject()) {
            fail(place, "needs an object of screen type names and state maps");
        }
        std::map<std::string, Value> out;
        const QJsonObject object = json.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isObject()) {
                fail(place + "." + it.key().toStdString(), "needs a state map (an object)");
            }
            out[it.key().toStdString()] = toValue(it.value());
        }
        return out;
    }

    // Reads one step: its single key is the kind and the key's value the argument. The scenario's
    // own kinds are tested first, so a preview command of the same name would not be reached.
    ScenarioStep step(const QJsonValue& json, const std::string& place) const {
        const QJsonObject object = json.toObject();
        if (!json.isObject() || object.size() != 1) {
            fail(place, "a step is an object with one key, such as {\"wait\": 500}");
        }
        const std::string kind = object.begin().key().toStdString();
        const QJsonValue argument = object.begin().value();
        if (kind == "setState") {
            Value::Map maps;
            // The map returned by stateMaps() is a temporary that lives until the loop ends, so
            // its values can be moved out; its keys are const and are copied.
            for (auto& [type, map] : stateMaps(argument, place + ".setState")) {
                maps.emplace_back(type, std::move(map));
            }
            return {kind, std::move(maps)};
        }
        if (kind == "wait") {
            if (!argument.isDouble() || argument.toDouble() < 0) {
                fail(place, "wait needs a number of milliseconds");
            }
            // Goes through toValue(), so {"wait": 500} carries an integer and {"wait": 0.5} a
            // double; whoever runs the step has to accept both.
            return {kind, toValue(argument)};
        }
        if (kind == "pushRoute") {
            if (!argument.isString()) {
                fail(place, "pushRoute needs a route name");
            }
            return {kind, toValue(argument)};
        }
        if (kind == "popRoute" || kind == "close") {
            // These kinds take no argument, and whatever value stands beside the key is dropped:
            // {"close": true} and {"close": null} are the same step.
            return {kind, nullptr};
        }
        if (PreviewCommands::isCommand(kind)) {
            Value value = toValue(argument);
            // The same check that run() makes later, done now so that the message can name the
            // step's place in the file.
            if (auto expected = PreviewCommands::checkArgument(kind, value)) {
                fail(place, kind + " needs " + *expected);
            }
            return {kind, std::move(value)};
        }
        fail(place, "unknown step \"" + kind + "\"");
    }

    std::vector<ScenarioStep> steps(const QJsonValue& json, const std::string& place) const {
        if (!json.isArray()) {
            fail(place, "needs a list of steps");
        }
        std::vector<ScenarioStep> out;
        const QJsonArray array = json.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // The index counts from zero: the third step of the script is "script[2]", and the
            // first reaction to an action "buy" is "reactions.buy[0]".
            out.push_back(step(array[i], place + "[" + std::to_string(i) + "]"));
        }
        return out;
    }

    // Keys that are left out keep the defaults of Scenario, and {} is a valid scenario. An unknown
    // key is an error, so that a misspelt one does not pass unnoticed.
    Scenario scenario(const QJsonObject& root) const {
        Scenario scenario;
        for (auto it = root.begin(); it != root.end(); ++it) {
            const std::string key = it.key().toStdString();
            const QJsonValue value = it.value();
            if (key == "route") {
                if (!value.isString()) {
                    fail(key, "needs a route name");
                }
                scenario.route = value.toString().toStdString();
            } else if (key == "size") {
                const auto size = numbers(value, 2, key);
                if (size[0] <= 0 || size[1] <= 0) {
                    fail(key, "needs a positive width and height");
                }
                scenario.size = std::pair(size[0], size[1]);
            } else if (key == "insets") {
                const auto insets = numbers(value, 4, key);
                scenario.insets = ViewInsets{insets[0], insets[1], insets[2], insets[3]};
            } else if (key == "keyboard") {
                if (!value.isDouble()) {
                    fail(key, "needs a height in logical pixels");
                }
                scenario.keyboardHeight = value.toDouble();
            } else if (key == "states") {
                scenario.states = stateMaps(value, key);
            } else if (key == "reactions") {
                if (!value.isObject()) {
                    fail(key, "needs an object of action names and steps");
                }
                const QJsonObject reactions = value.toObject();
                for (auto r = reactions.begin(); r != reactions.end(); ++r) {
                    scenario.reactions[r.key().toStdString()] =
                        steps(r.value(), key + "." + r.key().toStdString());
                }
            } else if (key == "script") {
                scenario.script = steps(value, key);
            } else if (key != "description") {
                // A description is accepted and ignored, which gives writers a place for notes, as
                // JSON has no comments.
                fail(key, "unknown key");
            }
        }
        return scenario;
    }

private:
    QString fileName_;
};

}  // namespace

Scenario parseScenario(const QByteArray& json, const QString& fileName) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        // Works out line and column from the byte offset of the error. With offset 5 in a text
        // that starts with a brace, a line break and three spaces, one break comes before it, at
        // index 1, so the line is 2 and the column 5 - 2 + 1 = 4. On the first line lastIndexOf()
        // gives -1 and the column is the offset plus one. Columns count bytes, so a letter of two
        // bytes in UTF-8 counts twice.
        const QByteArray before = json.left(error.offset);
        const auto line = before.count('\n') + 1;
        const auto column = error.offset - (before.lastIndexOf('\n') + 1) + 1;
        throw ScenarioError(QStringLiteral("%1:%2:%3: %4")
                                .arg(fileName)
                                .arg(line)
                                .arg(column)
                                .arg(error.errorString())
                                .toStdString());
    }
    // Valid JSON may also be an array at the top, for which object() would give an empty object
    // and so a scenario of nothing but defaults.
    if (!document.isObject()) {
        throw ScenarioError(fileName.toStdString() + ": the scenario must be a JSON object");
    }
    return Parser(fileName).scenario(document.object());
}

// The path is also the name used in every message about the content, so errors in opening, syntax
// and steps all start alike.
Scenario loadScenario(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ScenarioError(path.toStdString() + ": " + file.errorString().toStdString());
    }
    return parseScenario(file.readAll(), path);
}

}  // namespace sdkui

// Writes docs/screens.md, the screen reference, from the key tables and the action tables, and
// the list of every screen's keys that the core-only state merge fuzzer merges with:
//   sdkui-docgen REFERENCE KEYS SCENARIOS           writes both files
//   sdkui-docgen --check REFERENCE KEYS SCENARIOS   fails when either differs from what would be
//                                                   written
// SCENARIOS is the preview's folder of shipped scenarios, whose state maps are the examples.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "core/built_in_pictures.h"
#include "core/entry_style.h"
#include "core/game_strip.h"
#include "core/screen_actions.h"
#include "host/key_table.h"
#include "screens/screen_table.h"
#include "sdkui/module.h"

namespace {

using sdkui::KeyTable;
using sdkui::ScreenAction;

// Adds the quotes and escapes nothing. The result serves both as text in a Markdown cell and, in
// keyList, as a C++ string literal.
std::string inQuotes(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(text).append("\"");
    return quoted;
}

// The default of a key as a table cell: texts quoted, flags as they are.
std::string defaultCell(const KeyTable::KeyInfo& key) {
    if (key.kind == "true/false") {
        return key.defaultValue;
    }
    // An empty text default is spelled out as the bare word empty, so the cell is never blank; a
    // default of abc comes out as "abc" with its quotes.
    return key.defaultValue.empty() ? "empty" : inQuotes(key.defaultValue);
}

// A fixed method name wins. Otherwise nameKey is looked up among the screen's own keys, and the
// cell says whose value is sent: a key okaction with the default ok gives: the value of "okaction"
// (default "ok"). Both forms hold at least a pair of quotes, so an empty result can only mean that
// the key was not found, and reference() stops on it.
std::string actionName(const ScreenAction& action, const std::vector<KeyTable::KeyInfo>& keys) {
    if (!action.method.empty()) {
        return inQuotes(action.method);
    }
    for (const auto& key : keys) {
        if (key.key == action.nameKey) {
            return "the value of " + inQuotes(key.key) + " (default " + defaultCell(key) + ")";
        }
    }
    return {};
}

// A template so that style tables of different types can share it; it needs only a range whose
// elements have a style. Styles a and b give "a", "b", and an empty table gives an empty string.
template <typename Styles>
std::string styleNames(const Styles& styles) {
    std::string names;
    for (const auto& named : styles) {
        names += (names.empty() ? "" : ", ") + inQuotes(named.style);
    }
    return names;
}

// What a text that a key table marks takes, by its mark.
struct Takes {
    // Compared for exact equality with the takes of a key, so the two spellings must match to the
    // letter.
    std::string_view mark;
    std::string text;
};

// The marks appear on the page in this order. A mark used in a key table needs an entry here, or
// reference() refuses to make the page. Style names and picture paths are joined in from the
// core's own constants, so a change there changes the page too and makes --check fail until the
// docs are rewritten.
std::vector<Takes> takesTable() {
    return {
        {"picture",
         "a picture under \"assets/\" (PNG or JPEG), such as \"assets/images/bg.png\". In a "
         "background, \"[orientation]\" becomes \"vertical\" in a view taller than wide and "
         "\"horizontal\" otherwise. Looked for with the game's asset reader, then in its asset "
         "folders (the folder that holds assets/), then among the module's own: " +
             std::string(sdkui::pictures::kOrientedBackground) + ", " +
             std::string(sdkui::pictures::kPlainBackground) +
             ", assets/images/tavrinlogo.png. Empty shows none"},
        {"action", "the method name a tap sends (any text)"},
        {"noticestyle", "one of " + styleNames(sdkui::kNoticeStyles) +
                            " (\"loading\" shows a spinner in the button's place); anything "
                            "else is a plain button without its second line"},
        {"optionsstyle", "one of " + styleNames(sdkui::kOptionsStyles) +
                             " (\"awesome\" looks as \"primary\"; \"restorelink\" is a "
                             "text link); anything else is a plain button without its second "
                             "line"},
        {"policyline",
         "a sentence whose part between the first \"[\" and the last \"]\" is a link (the "
         "brackets are not shown): \"I agree to the [Privacy Policy].\". The words before the "
         "link tick the box; a tap on the link sends the screen's policy action"},
        {"footer",
         "a paragraph in which every address-like word (a dotted name, with or without a scheme "
         "and a path, such as tavrin.com/help) is a link that sends \"footerurl\" with it"},
        {"url", "the address sent with \"urltap\" when the link above it is tapped"},
        {"gamenames", "game names; each shows the picture " +
                          inQuotes(sdkui::gamePicturePath("NAME")) + " and a tap sends its name"},
        {"devicefile",
         "a picture file of the device (an absolute path, as a file picker gives it), read "
         "from disk; the asset reader does not serve it"},
    };
}

// The link's target is the anchor that Markdown viewers derive from the heading "What texts take"
// at the end of the page, so the heading and this anchor must change together. A key without a
// mark gets an empty cell.
std::string takesCell(const KeyTable::KeyInfo& key) {
    return key.takes.empty() ? std::string() : "[" + key.takes + "](#what-texts-take)";
}

// The state map of a screen in the preview's shipped scenario, as a game would paste it.
std::string exampleState(const QDir& scenarios, std::string_view route, std::string_view type) {
    // The route's first character is dropped to get the file name, so /shop would read shop.json
    // in the scenarios folder. The route must not be empty, since substr(1) throws on an empty
    // text.
    QFile file(scenarios.filePath(QString::fromUtf8(route.substr(1)) + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Broken JSON, a missing "states" or a missing screen type each turn into an empty object
    // along this chain, so the one check below covers them. The caller treats them the same as a
    // file that does not open.
    const QJsonObject states = QJsonDocument::fromJson(file.readAll())[QLatin1String("states")]
                                   .toObject()[QString::fromUtf8(type)]
                                   .toObject();
    if (states.isEmpty()) {
        return {};
    }
    // QJsonObject keeps its keys sorted, so the example comes out in the same order on every run,
    // whatever order the scenario file has. The indented form ends with a newline, which the
    // closing fence in reference() relies on.
    return QJsonDocument(states).toJson(QJsonDocument::Indented).toStdString();
}

// The whole reference, or nothing (with a line on stderr) when the tables disagree.
std::optional<std::string> reference(const QDir& scenarios) {
    // The page is built in memory and handed over only when complete, so a table error found
    // halfway leaves the files on disk untouched.
    std::ostringstream page;
    page
        << "# Screens\n\n"
        << "Generated by `scripts/dev docs` from the screens' key and action tables; a test fails\n"
        << "when this page is out of date. The pictures are the reviewed screenshots the tests\n"
        << "compare against (`scripts/dev goldens` rewrites them), at 375x812.\n\n"
        << "Every screen sends " << inQuotes(sdkui::kRequestInitialState)
        << " with its screen type name when it is first shown, and then draws what\n"
        << "`<ScreenType>.setState` brings: a map of the keys below, merged in their order. An\n"
        << "absent or null key keeps its value; a value of the wrong kind stops the merge at its\n"
        << "key. Texts are shown as written. [protocol.md](protocol.md) describes the wire.\n";
    // Made once and used twice: to check the marks of the keys, and for the closing section their
    // links lead to.
    const std::vector<Takes> takes = takesTable();
    for (const auto& screen : sdkui::kScreens) {
        const std::string_view route = screen.route;
        const auto keys = KeyTable::describe(screen.keyTable);
        // The same name as the scenario file's, here used for the golden picture: /shop would show
        // shop-375x812.png.
        const std::string name(route.substr(1));
        page << "\n## " << route << ": " << screen.type << "\n\n"
             << "![" << screen.type << " at 375x812](../tests/golden/" << name
             << "-375x812.png)\n\n"
             << "State keys of `" << screen.type << ".setState`, in merge order:\n\n"
             << "| Key | Kind | Default | Takes |\n|---|---|---|---|\n";
        for (const auto& key : keys) {
            // A key without a mark passes. A mark with no entry in the table would link to a
            // section that does not explain it, so it stops the whole page.
            if (!key.takes.empty() &&
                std::none_of(takes.begin(), takes.end(),
                             [&key](const Takes& entry) { return entry.mark == key.takes; })) {
                std::fprintf(stderr, "%s marks \"%s\" with \"%s\", which docgen does not know\n",
                             screen.type.data(), key.key.c_str(), key.takes.c_str());
                return std::nullopt;
            }
            page << "| " << inQuotes(key.key) << " | " << key.kind << " | " << defaultCell(key)
                 << " | " << takesCell(key) << " |\n";
        }
        // The example is required: a new screen needs a scenario file named after its route, with
        // a non-empty state map under its type name, before the docs can be made.
        const std::string example = exampleState(scenarios, route, screen.type);
        if (example.empty()) {
            std::fprintf(stderr, "no scenario of %s shows %s's state\n", route.data(),
                         screen.type.data());
            return std::nullopt;
        }
        // No newline is written before the closing fence, because the example already ends with
        // one.
        page << "\nA state map to start from (the preview's scenario of " << route << "):\n\n"
             << "```json\n"
             << example << "```\n";
        if (!screen.typedFields.empty()) {
            page << "\nWhat the player types, and the most each field keeps:\n\n"
                 << "| Field | At most |\n|---|---|\n";
            for (const auto& field : screen.typedFields) {
                page << "| " << field.name << " | " << field.maxLength << " |\n";
            }
            page
                << "\nLengths count UTF-16 code units, as Qt's text fields do: a character outside "
                   "the\nBasic Multilingual Plane, as most emoji, counts two. Typing past a bound "
                   "is refused; a\npasted or committed text that does not fit keeps the start "
                   "that does. An input method's\ncomposing text keeps at most "
                << sdkui::kComposingMaxLength << ".\n";
        }
        // The continue skips the rest of the loop body, so a section meant for screens without
        // actions too has to be written above this point.
        if (screen.actions.empty()) {
            page << "\nActions: none.\n";
            continue;
        }
        page << "\nActions:\n\n| Method | Argument | Sent by |\n|---|---|---|\n";
        for (const auto& action : screen.actions) {
            // The keys are those of this same screen; an action cannot take its name from another
            // screen's key.
            const std::string method = actionName(action, keys);
            if (method.empty()) {
                std::fprintf(stderr, "%.*s names its action by a key it does not have: %.*s\n",
                             int(screen.type.size()), screen.type.data(),
                             int(action.nameKey.size()), action.nameKey.data());
                return std::nullopt;
            }
            page << "| " << method << " | "
                 << (action.argument.empty() ? "none" : std::string(action.argument)) << " | "
                 << action.sentWhen << " |\n";
        }
    }
    page << "\n## What texts take\n\n"
         << "A text key marked in the tables above is more than words to show:\n\n"
         << "| Mark | What the text is |\n|---|---|\n";
    // Entries are listed whether or not a key uses their mark.
    for (const auto& entry : takes) {
        page << "| " << entry.mark << " | " << entry.text << " |\n";
    }
    return page.str();
}

// Every key of every screen with its kind, as a header for the core-only fuzzer.
std::string keyList() {
    // The enum and struct are written into the header itself, so the fuzzer can include it with
    // nothing but the standard library.
    std::ostringstream header;
    header << "// Generated by scripts/dev docs from the screens' key tables; the screen_reference "
              "test\n"
           << "// fails when it is out of date. Every screen's keys in merge order, for the "
              "state merge fuzzer,\n"
           << "// which builds the core alone.\n"
           << "#pragma once\n\n#include <array>\n#include <string_view>\n\n"
           << "namespace sdkui::fuzz {\n\n"
           << "enum class KeyKind { Text, Flag, CommaList };\n\n"
           << "struct ScreenKey {\n    std::string_view screenType;\n    std::string_view key;\n"
           << "    KeyKind kind;\n};\n\n"
           << "inline constexpr std::array kScreenKeys{\n";
    // The rows of all screens go into one flat array, in the order of the screen table and, within
    // a screen, in merge order. A key that two screens share gets a row for each, told apart by
    // the screen type.
    for (const auto& screen : sdkui::kScreens) {
        for (const auto& key : KeyTable::describe(screen.keyTable)) {
            // Only these two kinds are matched by name and everything else is written as Text. A
            // new kind that merges differently needs a case here and a value in the KeyKind
            // written above.
            const char* kind = key.kind == "true/false"   ? "Flag"
                               : key.kind == "comma list" ? "CommaList"
                                                          : "Text";
            // Each row names ScreenKey in full because the array is declared without its element
            // type and size: the compiler deduces both from the rows.
            header << "    ScreenKey{" << inQuotes(screen.type) << ", " << inQuotes(key.key)
                   << ", KeyKind::" << kind << "},\n";
        }
    }
    header << "};\n\n}  // namespace sdkui::fuzz\n";
    return header.str();
}

// Writes text to path, or with check only compares; false (with a line on stderr) on a
// difference or a failure.
bool writeOrCheck(const QString& path, const std::string& text, bool check) {
    QFile file(path);
    if (check) {
        // The comparison is byte for byte, with no newline translation, so differing line endings
        // count as a difference. A file that cannot be opened is reported as out of date too.
        if (!file.open(QIODevice::ReadOnly) || file.readAll().toStdString() != text) {
            std::fprintf(stderr, "%s is out of date: run scripts/dev docs\n", qPrintable(path));
            return false;
        }
        return true;
    }
    // Opening already empties the old file. A write that takes fewer bytes than the text has
    // counts as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while the application object is constructed, so this must come first.
    // It replaces a value already in the environment, and lets the tool run on a machine without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    // The flag is recognised only as the first argument; anywhere else it counts as one of the
    // three paths.
    const bool check = !arguments.isEmpty() && arguments[0] == QLatin1String("--check");
    if (check) {
        arguments.removeFirst();
    }
    // Wrong usage exits with 2, so a caller can tell it from the 1 of a failed check or write.
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: sdkui-docgen [--check] REFERENCE KEYS SCENARIOS\n");
        return 2;
    }
    // The key tables are registered with the module's QML types.
    const sdkui::Module module([](auto, auto, const auto& reply) { reply({}); });
    // Both reference() and keyList() read the key tables, so the module has to be made before
    // either runs.
    const auto page = reference(QDir(arguments[2]));
    if (!page) {
        return 1;
    }
    // Both results are taken before they are combined. Calling the second inside the && would skip
    // the key list whenever the reference fails, and one run would not report both files.
    const bool referenceOk = writeOrCheck(arguments[0], *page, check);
    const bool keysOk = writeOrCheck(arguments[1], keyList(), check);
    return referenceOk && keysOk ? 0 : 1;
}

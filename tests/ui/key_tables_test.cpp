/*
 * Holds a second, hand-written copy of the screens' key tables and compares it with the real ones
 * through the wire. Both tests make their rows from kScreens, start the screen's route and find
 * its HostState on the first page. They then send one setState with a value for all expected keys
 * and read the result back through the state's "fields" property. The first sends good values; the
 * second puts a wrong kind at the first or last key and checks where the merge stops. newValue(),
 * shownValue() and wrongValue() must agree with one another, as they give what is sent and what is
 * expected.
 */
#include <QMetaProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "core/console.h"
#include "host/host_state.h"
#include "host_harness.h"
#include "screens/screen_table.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// One key as the host sees it: its name, the kind of value it takes and its default.
struct Key {
    const char* name;
    // One of QString, Bool or QStringList in the table below. It picks the branch in the three
    // value helpers, so a new kind needs a case there.
    QMetaType::Type kind;
    QVariant defaultValue;
};

// What a screen's key table must hold, written out apart from it.
struct ExpectedScreen {
    // Compared by its characters with the type name in kScreens, so the spelling has to match
    // exactly.
    const char* type;
    std::vector<Key> keys;  // in merge order
};

const std::vector<ExpectedScreen>& expectedScreens() {
    // A text key whose default is empty unless one is given, as with "loading..." for the loading
    // screen's status.
    const auto text = [](const char* name, const char* value = "") {
        return Key{name, QMetaType::QString, QString::fromUtf8(value)};
    };
    const auto flag = [](const char* name, bool value) {
        return Key{name, QMetaType::Bool, value};
    };
    // Static, so that the pointers expectedOf() returns stay valid for the whole run. The order
    // within a row counts: "dismissable" comes first for LegalScreen but fifth for NoticeScreen,
    // and the test compares the names in sequence.
    static const std::vector<ExpectedScreen> all{
        {"LoadingScreen", {text("status", "loading...")}},
        {"NoticeScreen",
         {text("background"), text("logo"), text("heading"), text("subheading"),
          flag("dismissable", false), text("button1"), text("button2"), text("button1style"),
          text("button2style"), text("button1subtitle"), text("button2subtitle"),
          text("button1action", "button1"), text("button2action", "button2")}},
        {"HalvernIntroScreen",
         {text("slide1logo"), text("slide1heading"), text("slide1subheading"),
          text("slide1background"), text("slide2logo"), text("slide2heading"),
          text("slide2subheading"), text("slide2background"), text("slide3logo"),
          text("slide3heading"), text("slide3subheading"), text("slide3background"),
          text("slide4logo"), text("slide4heading"), text("slide4subheading"),
          text("slide4background"), text("signin"), text("signup"), text("loading")}},
        {"LegalScreen",
         {flag("dismissable", false), text("background"), text("logo"), text("heading"),
          text("subheading"), text("checkbox"), text("next"), text("linkheading"), text("link1"),
          text("link1url"), text("link2"), text("link2url"), text("link3"), text("link3url")}},
        {"OtherGamesScreen",
         {text("background", "assets/images/tavrinbg.png"), flag("dismissable", false),
          text("heading"), Key{"games", QMetaType::QStringList, QStringList()},
          Key{"gametitles", QMetaType::QStringList, QStringList()}, text("subheading")}},
        {"OptionsScreen",
         {text("background"),
          text("logo"),
          text("heading"),
          text("subheading"),
          flag("dismissable", false),
          text("footer"),
          text("button1"),
          text("button2"),
          text("button3"),
          text("button4"),
          text("button1style"),
          text("button2style"),
          text("button3style"),
          text("button4style"),
          text("button1subtitle"),
          text("button2subtitle"),
          text("button3subtitle"),
          text("button4subtitle"),
          text("button1action", "button1"),
          text("button2action", "button2"),
          text("button3action", "button3"),
          text("button4action", "button4"),
          flag("button1visible", true),
          flag("button2visible", true),
          flag("button3visible", true),
          flag("button4visible", true),
          flag("buttonsloading", false),
          text("loading")}},
        {"LegacyUpgradeRequestScreen",
         {text("logo"),
          text("background", "assets/images/bg.[orientation].png"),
          text("heading"),
          text("subheading"),
          text("email"),
          text("emailplaceholder"),
          text("emailerror"),
          text("receiptheading"),
          text("receiptbutton"),
          text("receiptdescription"),
          text("receiptlink"),
          text("receipterror"),
          text("detailsheading"),
          text("detailsplaceholder"),
          text("detailserror"),
          text("transactionidheading"),
          text("transactionidplaceholder"),
          text("transactioniddescription"),
          text("transactioniderror"),
          text("submit"),
          flag("dismissable", false),
          flag("loading", false),
          text("policy"),
          flag("policychecked", false),
          text("policyerror"),
          text("doneheading"),
          text("donesubheading"),
          text("requiredstring"),
          text("imagepath")}},
    };
    return all;
}

// The expected keys of a screen type, or nullptr when nobody wrote them out.
const ExpectedScreen* expectedOf(std::string_view type) {
    for (const auto& screen : expectedScreens()) {
        if (type == screen.type) {
            return &screen;
        }
    }
    return nullptr;
}

// A value of the key's kind that differs from its default, and one of a wrong kind.
Value newValue(const Key& key, int index) {
    // The index makes the values differ from key to key, so a value that lands in the wrong field
    // is noticed.
    switch (key.kind) {
        case QMetaType::Bool:
            return !key.defaultValue.toBool();
        default:
            // Texts and lists are sent alike: index 3 gives "v3,w", which a text key shows as it
            // is and a list key splits at the comma into "v3" and "w".
            return std::string("v").append(std::to_string(index)).append(",w");
    }
}

// What the field must hold once newValue() with the same index has been merged.
QVariant shownValue(const Key& key, int index) {
    switch (key.kind) {
        case QMetaType::Bool:
            return !key.defaultValue.toBool();
        case QMetaType::QStringList:
            return QStringList{QStringLiteral("v%1").arg(index), QStringLiteral("w")};
        default:
            return QStringLiteral("v%1,w").arg(index);
    }
}

// A flag gets the text "true", which must not be converted. Other keys get a list, and that is
// wrong for list keys too, because they take their items as one comma-separated text.
Value wrongValue(const Key& key) {
    return key.kind == QMetaType::Bool ? Value("true") : Value(Value::List{"x"});
}

// The fields a state shows, read through the one property its view binds to.
QVariantMap fieldsOf(const HostState& state) {
    const QVariant fields = state.property("fields");
    // The fields are a gadget held in a variant, so the property names come from its meta-object
    // and the values are read from the variant's data. Starting at propertyOffset() leaves out
    // inherited properties.
    const QMetaObject* table = fields.metaType().metaObject();
    QVariantMap values;
    for (int i = table->propertyOffset(); i < table->propertyCount(); ++i) {
        values.insert(QLatin1String(table->property(i).name()),
                      table->property(i).readOnGadget(fields.constData()));
    }
    return values;
}

// Looks below the first page, so the route must have been started. The reference is valid while
// that page exists.
HostState& stateOf(HostHarness& host) {
    auto* state = host.pages().page(0)->findChild<HostState*>();
    Q_ASSERT(state != nullptr);
    return *state;
}

}  // namespace

// Every screen's key table, through the wire: its keys in merge order with their kinds and
// defaults, and the common merge rule stopping at a wrong-typed key early and late in the order.
class KeyTablesTest : public UiTestCase {
    Q_OBJECT

private slots:
    // Every screen of the table of screens, so that a new one cannot go without its row.
    void keysDefaultsAndMerge_data() {
        // A row carries the position in kScreens, since an int needs no metatype registration as a
        // Screen would.
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < kScreens.size(); ++i) {
            // newRow() reads up to a terminating zero, so the type names in kScreens have to end
            // in one.
            QTest::newRow(kScreens[i].type.data()) << int(i);
        }
    }
    void keysDefaultsAndMerge() {
        QFETCH(int, index);
        const Screen& shown = kScreens[std::size_t(index)];
        const ExpectedScreen* expected = expectedOf(shown.type);
        // A screen added to kScreens without a row in expectedScreens() fails here, with a message
        // that says what to do.
        QVERIFY2(expected != nullptr, "write out the screen's keys in expectedScreens()");
        const ExpectedScreen& screen = *expected;
        HostHarness host({375, 812});
        host.start(std::string(shown.route));
        HostState& state = stateOf(host);

        std::vector<std::string> names;
        for (const auto& key : screen.keys) {
            names.emplace_back(key.name);
        }
        QCOMPARE(state.keyTable().keys(), names);
        // Read before any setState. The harness has no initial state for the screen, so its first
        // request is answered with null and the fields still hold their defaults.
        const QVariantMap defaults = fieldsOf(state);
        Value::Map everyKey;
        QVariantMap shownValues;
        for (std::size_t i = 0; i < screen.keys.size(); ++i) {
            const Key& key = screen.keys[i];
            // A name that the fields lack gives an invalid variant, whose type id matches no
            // expected kind, so a missing property is caught here.
            QCOMPARE(defaults.value(QLatin1String(key.name)).metaType().id(), int(key.kind));
            QCOMPARE(defaults.value(QLatin1String(key.name)), key.defaultValue);
            everyKey.emplace_back(key.name, newValue(key, int(i)));
            shownValues.insert(QLatin1String(key.name), shownValue(key, int(i)));
        }

        // Set up after the start, so that it counts the changes of this one call.
        QSignalSpy redraws(&state, &HostState::changed);
        QCOMPARE(std::get<Value>(host.call(screen.type + std::string(".setState"), everyKey)),
                 Value());
        // One signal for the whole map: the 13 keys of NoticeScreen cause one redraw and not 13.
        QCOMPARE(redraws.count(), 1);
        // The two maps must match entirely, so a property in the fields without an expected key
        // fails as well.
        QCOMPARE(fieldsOf(state), shownValues);
        // The made-up values name no picture, which may be said; the merge itself said nothing.
        for (const auto& line : host.console()) {
            QVERIFY2(!line.starts_with(kCallErrorPrefix), line.c_str());
        }
    }

    void aWrongKindStopsTheMergeAtItsKey_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("wrongAt");
        for (std::size_t i = 0; i < kScreens.size(); ++i) {
            const auto keys = KeyTable::describe(kScreens[i].keyTable);
            const QString type = QString::fromLatin1(kScreens[i].type);
            // The merge must stop before it has changed anything.
            QTest::newRow(qPrintable(type + QStringLiteral(" first"))) << int(i) << 0;
            // All keys before the last are merged first. LoadingScreen has a single key, so both
            // of its rows use position 0.
            QTest::newRow(qPrintable(type + QStringLiteral(" last")))
                << int(i) << int(keys.size()) - 1;
        }
    }
    void aWrongKindStopsTheMergeAtItsKey() {
        QFETCH(int, index);
        QFETCH(int, wrongAt);
        const Screen& shown = kScreens[std::size_t(index)];
        const ExpectedScreen* expectedScreen = expectedOf(shown.type);
        QVERIFY(expectedScreen != nullptr);
        const ExpectedScreen& screen = *expectedScreen;
        HostHarness host({375, 812});
        host.start(std::string(shown.route));
        HostState& state = stateOf(host);
        // The starting point for the comparison: fields from the wrong key onwards must keep these
        // values.
        const QVariantMap before = fieldsOf(state);

        Value::Map map;
        QVariantMap expected = before;
        for (int i = 0; i < int(screen.keys.size()); ++i) {
            const Key& key = screen.keys[std::size_t(i)];
            map.emplace_back(key.name, i == wrongAt ? wrongValue(key) : newValue(key, i));
            // Keys ahead of the wrong one keep their new values, as the merge is not rolled back.
            // For the last row of NoticeScreen, wrongAt is 12: keys 0 to 11 change and
            // "button2action" stays "button2".
            if (i < wrongAt) {
                expected.insert(QLatin1String(key.name), shownValue(key, i));
            }
        }
        QSignalSpy redraws(&state, &HostState::changed);
        QCOMPARE(std::get<Value>(host.call(screen.type + std::string(".setState"), map)), Value());
        // No redraw is signalled, although the keys before the wrong one have already changed in
        // the fields.
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(fieldsOf(state), expected);
        // Counts call errors alone, because the made-up values may also leave lines about missing
        // pictures.
        const auto failures = std::count_if(
            host.console().begin(), host.console().end(),
            [](const std::string& line) { return line.starts_with(kCallErrorPrefix); });
        QCOMPARE(failures, 1);
        // The search can't come up empty: the check above has left the test unless there is
        // exactly one such line.
        const std::string& line = *std::find_if(
            host.console().begin(), host.console().end(),
            [](const std::string& line) { return line.starts_with(kCallErrorPrefix); });
        QVERIFY2(line.find(std::string(screen.type) + ".setState") != std::string::npos,
                 line.c_str());
        // The line must name the key in quotes, next to the call: "status" and
        // LoadingScreen.setState, for example.
        QVERIFY2(line.find('"' + std::string(screen.keys[std::size_t(wrongAt)].name) + '"') !=
                     std::string::npos,
                 line.c_str());
    }
};

int main(int argc, char** argv) {
    return runUiTest<KeyTablesTest>(argc, argv);
}

#include "key_tables_test.moc"

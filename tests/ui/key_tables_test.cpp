#include <QMetaProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "core/console.h"
#include "host/host_state.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// One key as the host sees it: its name, the kind of value it takes and its default.
struct Key {
    const char* name;
    QMetaType::Type kind;
    QVariant defaultValue;
};

struct Screen {
    const char* route;
    const char* type;
    std::vector<Key> keys;  // in merge order
};

const std::vector<Screen>& screens() {
    const auto text = [](const char* name, const char* value = "") {
        return Key{name, QMetaType::QString, QString::fromUtf8(value)};
    };
    const auto flag = [](const char* name, bool value) {
        return Key{name, QMetaType::Bool, value};
    };
    static const std::vector<Screen> all{
        {"/loading", "LoadingScreen", {text("status", "loading...")}},
        {"/notice",
         "NoticeScreen",
         {text("background"), text("logo"), text("heading"), text("subheading"),
          flag("dismissable", false), text("button1"), text("button2"), text("button1style"),
          text("button2style"), text("button1subtitle"), text("button2subtitle"),
          text("button1action", "button1"), text("button2action", "button2")}},
        {"/halvernintro",
         "HalvernIntroScreen",
         {text("slide1logo"), text("slide1heading"), text("slide1subheading"),
          text("slide1background"), text("slide2logo"), text("slide2heading"),
          text("slide2subheading"), text("slide2background"), text("slide3logo"),
          text("slide3heading"), text("slide3subheading"), text("slide3background"),
          text("slide4logo"), text("slide4heading"), text("slide4subheading"),
          text("slide4background"), text("signin"), text("signup"), text("loading")}},
        {"/legal",
         "LegalScreen",
         {flag("dismissable", false), text("background"), text("logo"), text("heading"),
          text("subheading"), text("checkbox"), text("next"), text("linkheading"), text("link1"),
          text("link1url"), text("link2"), text("link2url"), text("link3"), text("link3url")}},
        {"/othergames",
         "OtherGamesScreen",
         {text("background", "assets/images/tavrinbg.png"), flag("dismissable", false),
          text("heading"), Key{"games", QMetaType::QStringList, QStringList()},
          text("subheading")}},
        {"/options",
         "OptionsScreen",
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
    };
    return all;
}

const Screen& screenOf(const QString& type) {
    for (const auto& screen : screens()) {
        if (type == QLatin1String(screen.type)) {
            return screen;
        }
    }
    qFatal("no screen %s", qPrintable(type));
}

// A value of the key's kind that differs from its default, and one of a wrong kind.
Value newValue(const Key& key, int index) {
    switch (key.kind) {
        case QMetaType::Bool:
            return !key.defaultValue.toBool();
        default:
            return "v" + std::to_string(index) + ",w";
    }
}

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

Value wrongValue(const Key& key) {
    return key.kind == QMetaType::Bool ? Value("true") : Value(Value::List{"x"});
}

// The fields a state shows, read through the one property its view binds to.
QVariantMap fieldsOf(const HostState& state) {
    const QVariant fields = state.property("fields");
    const QMetaObject* table = fields.metaType().metaObject();
    QVariantMap values;
    for (int i = table->propertyOffset(); i < table->propertyCount(); ++i) {
        values.insert(QLatin1String(table->property(i).name()),
                      table->property(i).readOnGadget(fields.constData()));
    }
    return values;
}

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
    void keysDefaultsAndMerge_data() {
        QTest::addColumn<QString>("type");
        for (const auto& screen : screens()) {
            QTest::newRow(screen.type) << QString::fromLatin1(screen.type);
        }
    }
    void keysDefaultsAndMerge() {
        QFETCH(QString, type);
        const Screen& screen = screenOf(type);
        HostHarness host({375, 812});
        host.start(screen.route);
        HostState& state = stateOf(host);

        std::vector<std::string> names;
        for (const auto& key : screen.keys) {
            names.emplace_back(key.name);
        }
        QCOMPARE(state.keyTable().keys(), names);
        const QVariantMap defaults = fieldsOf(state);
        Value::Map everyKey;
        QVariantMap expected;
        for (std::size_t i = 0; i < screen.keys.size(); ++i) {
            const Key& key = screen.keys[i];
            QCOMPARE(defaults.value(QLatin1String(key.name)).metaType().id(), int(key.kind));
            QCOMPARE(defaults.value(QLatin1String(key.name)), key.defaultValue);
            everyKey.emplace_back(key.name, newValue(key, int(i)));
            expected.insert(QLatin1String(key.name), shownValue(key, int(i)));
        }

        QSignalSpy redraws(&state, &HostState::changed);
        QCOMPARE(std::get<Value>(host.call(screen.type + std::string(".setState"), everyKey)),
                 Value());
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(fieldsOf(state), expected);
        // The made-up values name no picture, which may be said; the merge itself said nothing.
        for (const auto& line : host.console()) {
            QVERIFY2(!line.starts_with(kCallErrorPrefix), line.c_str());
        }
    }

    void aWrongKindStopsTheMergeAtItsKey_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("wrongAt");
        for (const auto& screen : screens()) {
            const int last = int(screen.keys.size()) - 1;
            QTest::newRow(qPrintable(QStringLiteral("%1 first").arg(screen.type)))
                << QString::fromLatin1(screen.type) << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1 last").arg(screen.type)))
                << QString::fromLatin1(screen.type) << last;
        }
    }
    void aWrongKindStopsTheMergeAtItsKey() {
        QFETCH(QString, type);
        QFETCH(int, wrongAt);
        const Screen& screen = screenOf(type);
        HostHarness host({375, 812});
        host.start(screen.route);
        HostState& state = stateOf(host);
        const QVariantMap before = fieldsOf(state);

        Value::Map map;
        QVariantMap expected = before;
        for (int i = 0; i < int(screen.keys.size()); ++i) {
            const Key& key = screen.keys[std::size_t(i)];
            map.emplace_back(key.name, i == wrongAt ? wrongValue(key) : newValue(key, i));
            if (i < wrongAt) {
                expected.insert(QLatin1String(key.name), shownValue(key, i));
            }
        }
        QSignalSpy redraws(&state, &HostState::changed);
        QCOMPARE(std::get<Value>(host.call(screen.type + std::string(".setState"), map)), Value());
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(fieldsOf(state), expected);
        const auto failures = std::count_if(
            host.console().begin(), host.console().end(),
            [](const std::string& line) { return line.starts_with(kCallErrorPrefix); });
        QCOMPARE(failures, 1);
        const std::string& line = *std::find_if(
            host.console().begin(), host.console().end(),
            [](const std::string& line) { return line.starts_with(kCallErrorPrefix); });
        QVERIFY2(line.find(std::string(screen.type) + ".setState") != std::string::npos,
                 line.c_str());
        QVERIFY2(line.find('"' + std::string(screen.keys[std::size_t(wrongAt)].name) + '"') !=
                     std::string::npos,
                 line.c_str());
    }
};

int main(int argc, char** argv) {
    return runUiTest<KeyTablesTest>(argc, argv);
}

#include "key_tables_test.moc"

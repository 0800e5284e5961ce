// The module's side of the comparison (see measurement.h): a host in the same process that
// answers each screen's first-state request with its scenario's state map.
#include <cstdio>
#include <map>

#include "measurement.h"
#include "sdkui/codec.h"
#include "sdkui/module.h"
#include "tools/driver/window_driver.h"

namespace {

using sdkui::Value;

Value toValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::QString:
            return value.toString().toStdString();
        case QMetaType::QVariantMap: {
            Value::Map map;
            const QVariantMap entries = value.toMap();
            for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
                map.emplace_back(entry.key().toStdString(), toValue(*entry));
            }
            return map;
        }
        default:
            return value.toDouble();
    }
}

class ModuleSubject : public bench::Subject {
public:
    ModuleSubject()
        : module_([this](std::string_view, sdkui::MessageBytes message,
                         const sdkui::ReplyCallback& onReply) {
              const auto call = sdkui::decodeMethodCall(message);
              onReply(sdkui::encodeSuccessReply(nullptr));
              if (call.ok() && call.value().method == "requestinitialstate") {
                  const auto* type = call.value().argument.as<std::string>();
                  if (type != nullptr && states_.contains(*type)) {
                      send(*type, states_[*type]);
                  }
              }
          }) {
        module_.setViewSize(375, 812);
        module_.setSafeAreaInsets({0, 47, 0, 34});
    }

    QQuickWindow& window() override { return *module_.window(); }

    void start(const std::string& route) override {
        type_ = addState(route);
        window().show();
        module_.start(route);
    }

    void prewarm(std::function<void()> onReady) override { module_.prewarm(std::move(onReady)); }

    void applyState(int round) override {
        send(type_, toValue(bench::withChangedTexts(maps_[type_], round)));
    }

    void fade(bool in) override {
        if (in) {
            addState("/options");
            module_.pushRoute("/options");
        } else {
            module_.popRoute();
        }
    }

    void pageTo(int index) override {
        if (!sdkui::WindowDriver(window()).tap(QStringLiteral("pageDot%1").arg(index))) {
            std::fprintf(stderr, "no page dot %d\n", index);
            std::exit(1);
        }
    }

private:
    std::string addState(const std::string& route) {
        const auto [type, map] = bench::scenarioState(route);
        maps_[type.toStdString()] = map;
        states_[type.toStdString()] = toValue(map);
        return type.toStdString();
    }

    void send(const std::string& type, const Value& state) {
        module_.handleMessage(sdkui::kInteropChannelName,
                              sdkui::encodeMethodCall({type + ".setState", state}),
                              [](const sdkui::MessageBytes&) {});
    }

    std::map<std::string, QVariantMap> maps_;
    std::map<std::string, Value> states_;
    std::string type_;
    sdkui::Module module_;
};

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, []() -> std::unique_ptr<bench::Subject> {
        return std::make_unique<ModuleSubject>();
    });
}

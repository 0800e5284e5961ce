/*
 * Plays the host for a module in the same process. addState keeps a route's state under its screen
 * type twice: as the raw map, which applyState rewrites for each round, and as a ready Value,
 * which answers the module's "requestinitialstate" call. Both ways end in send, which hands the
 * module an encoded "<type>.setState" call.
 */
#include "scenario_host.h"

#include "measurement.h"
#include "sdkui/codec.h"

namespace bench {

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

}  // namespace

// The callback captures this, so the host must stay at its address. module_ is declared after the
// maps, so they exist before the module and outlive it.
ScenarioHost::ScenarioHost(sdkui::Presentation presentation)
    : module_(
          [this](std::string_view, sdkui::Bytes message, const sdkui::ReplyCallback& onReply) {
              const auto call = sdkui::decodeMethodCall(message);
              // The reply goes out before the state does: the state is a call of its own, not the
              // answer to the request.
              onReply(sdkui::encodeSuccessReply(nullptr));
              if (call.ok() && call.value().method == "requestinitialstate") {
                  const auto* type = call.value().argument.as<std::string>();
                  if (type != nullptr && states_.contains(*type)) {
                      send(*type, states_[*type]);
                  }
              }
          },
          presentation) {
    module_.setViewSize(375, 812);
    module_.setSafeAreaInsets({0, 47, 0, 34});
}

std::string ScenarioHost::addState(const std::string& route) {
    const auto [type, map] = scenarioState(route);
    maps_[type.toStdString()] = map;
    states_[type.toStdString()] = toValue(map);
    return type.toStdString();
}

void ScenarioHost::applyState(const std::string& type, int round) {
    // The type must come from addState, because operator[] would otherwise add an empty map and
    // send that.
    send(type, toValue(withChangedTexts(maps_[type], round)));
}

void ScenarioHost::send(const std::string& type, const Value& state) {
    module_.handleMessage(sdkui::kInteropChannelName,
                          sdkui::encodeMethodCall({type + ".setState", state}),
                          [](const sdkui::Bytes&) {});
}

}  // namespace bench

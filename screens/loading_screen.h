#pragma once

#include <QString>

#include "host/host_state.h"

namespace sdkui {

// The keys of the loading screen's state maps.
class LoadingScreenFields {
    Q_GADGET
    QML_VALUE_TYPE(loadingScreenFields)
    Q_PROPERTY(QString status MEMBER status FINAL)

public:
    QString status = QStringLiteral("loading...");
};

// The loading screen: a spinner and the host's status line.
class LoadingScreenState : public sdkui::HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::LoadingScreenFields fields READ fields NOTIFY changed FINAL)

public:
    static constexpr std::string_view kScreenType = "LoadingScreen";
    using Fields = LoadingScreenFields;
    static constexpr std::span<const ScreenAction> kActions = kLoadingActions;

    explicit LoadingScreenState(QObject* parent = nullptr)
        : HostState(kScreenType, fields_, parent) {}

    [[nodiscard]] const LoadingScreenFields& fields() const { return fields_; }

private:
    LoadingScreenFields fields_;
};

}  // namespace sdkui

#pragma once

#include <QString>

#include "host/host_state.h"

namespace sdkui {

// The loading screen: a spinner and the host's status line.
class LoadingScreenState : public HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY changed FINAL)

public:
    explicit LoadingScreenState(QObject* parent = nullptr);

    [[nodiscard]] QString status() const;

protected:
    void hostStateChange(const Value& stateMap) override;

private:
    std::string status_ = "loading...";
};

}  // namespace sdkui

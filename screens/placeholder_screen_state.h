#pragma once

#include <QString>

#include "host/host_state.h"

namespace sdkui {

// The state of a screen whose own view is not built yet: it runs the whole host life of its
// screen type (numbering, first-state request, registration, teardown) and merges nothing.
class PlaceholderScreenState : public HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString screenType READ screenTypeText WRITE setScreenTypeText FINAL)

public:
    explicit PlaceholderScreenState(QObject* parent = nullptr) : HostState({}, parent) {}

    [[nodiscard]] QString screenTypeText() const { return QString::fromStdString(screenType()); }
    void setScreenTypeText(const QString& type) { setScreenType(type.toStdString()); }

protected:
    void hostStateChange(const Value& stateMap) override;
};

}  // namespace sdkui

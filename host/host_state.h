#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <string>

#include "core/codec.h"

namespace sdkui {

// Base of every screen state: ties one screen to the host. At first show it takes the next
// instance number, asks the host for the screen's first content and becomes the receiver of
// "<ScreenType>.setState"; each state map is merged by hostStateChange and followed by one
// changed() signal, the redraw request. When the state is destroyed with its page it gives up its
// registration, unless a newer state of its screen type has taken it over.
class HostState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

public:
    ~HostState() override;

    [[nodiscard]] const std::string& screenType() const { return screenType_; }
    [[nodiscard]] std::int64_t instanceId() const { return instanceId_; }
    // How many screen states have come up in this process.
    [[nodiscard]] static std::int64_t stateCounter();

    // Sends a user action to the host. The result goes to onResult (null after a failure, which
    // prints one console line); a caller that does not need it leaves onResult empty.
    void invoke(std::string method, Value argument = {},
                std::function<void(const Value&)> onResult = {});
    // For views: the argument is converted from QML; one that the wire cannot carry is a failure.
    Q_INVOKABLE void invoke(const QString& method, const QVariant& argument = {});

signals:
    // The redraw request: every field of the state may have changed.
    void changed();

protected:
    explicit HostState(std::string screenType, QObject* parent = nullptr);

    // Merges a state map into the screen's fields; throws to stop the merge (see StateMapMerge).
    virtual void hostStateChange(const Value& stateMap) = 0;

    void classBegin() override {}
    void componentComplete() override;

    void setScreenType(std::string screenType) { screenType_ = std::move(screenType); }

private:
    [[nodiscard]] std::string ownerId() const { return std::to_string(instanceId_); }

    std::string screenType_;
    std::int64_t instanceId_ = 0;
};

}  // namespace sdkui

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <string>

#include "core/screen_actions.h"
#include "host_bridge.h"
#include "key_table.h"
#include "sdkui/codec.h"

namespace sdkui {

// Base of every screen state: ties one screen to the host of its module. At first show it takes
// the next instance number, becomes the receiver of "<ScreenType>.setState" and asks the host for
// the screen's first content; each state map is merged into the screen's key table and followed
// by one changed() signal, the redraw request. When the state is destroyed with its page it gives
// up its registration, unless a newer state of its screen type has taken it over.
//
// The page that shows the state names its screen type (from the route table) before first show.
class HostState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

public:
    ~HostState() override;

    [[nodiscard]] const std::string& screenType() const { return screenType_; }
    void setScreenType(std::string screenType);
    [[nodiscard]] std::int64_t instanceId() const { return instanceId_; }
    [[nodiscard]] const KeyTable& keyTable() const { return keys_; }

    // Sends a user action to the host. The result goes to onResult (null after a failure, which
    // prints one console line); a caller that does not need it leaves onResult empty.
    void invoke(std::string method, Value argument = {},
                std::function<void(const Value&)> onResult = {});
    // Sends one of the screen's fixed actions.
    void invoke(const ScreenAction& action, Value argument = {}) {
        invoke(std::string(action.method), std::move(argument));
    }

signals:
    // The redraw request: every field of the state may have changed.
    void changed();

protected:
    // fields is the derived state's key table (see KeyTable); it must outlive this base.
    template <typename Fields>
    HostState(Fields& fields, QObject* parent) : HostState(KeyTable::of(fields), parent) {}

    void classBegin() override {}
    void componentComplete() override;
    // Runs after a state map merged completely, before the redraw request: for fields whose new
    // value must be compared with what the state already did with the old one.
    virtual void afterMerge() {}

private:
    HostState(KeyTable keys, QObject* parent);

    void hostStateChange(const Value& stateMap);
    [[nodiscard]] std::string ownerId() const { return std::to_string(instanceId_); }

    KeyTable keys_;
    std::string screenType_;
    std::int64_t instanceId_ = 0;
    QPointer<HostBridge> bridge_;
};

}  // namespace sdkui

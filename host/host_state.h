#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/form_field.h"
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
// Each screen's state names its screen type (kScreenType), its key table (Fields) and its actions
// (kActions), and the fields the player types in with their bounds (kTypedFields, none unless
// it says); the table of screens (screens/screen_table.h) reads them from there.
class HostState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

public:
    static constexpr std::span<const TypedField> kTypedFields{};

    ~HostState() override;

    [[nodiscard]] const std::string& screenType() const { return screenType_; }
    [[nodiscard]] std::int64_t instanceId() const { return instanceId_; }
    [[nodiscard]] const KeyTable& keyTable() const { return keys_; }

    // Sends a user action to the host. The result goes to onResult (null after a failure, which
    // prints one console line); a caller that does not need it leaves onResult empty.
    void invoke(std::string method, Value argument = {},
                std::function<void(const Value&)> onResult = {});
    // Sends one of the screen's actions: its fixed method, or the one the host named under its
    // name key at this moment.
    void invoke(const ScreenAction& action, Value argument = {});
    // Sends action number (from 1) of a row of numbered ones, such as a screen's buttons; a
    // number outside the row sends nothing.
    void invokeNumbered(std::span<const ScreenAction> actions, int number);

signals:
    // The redraw request: every field of the state may have changed.
    void changed();

protected:
    // fields is the derived state's key table (see KeyTable); it must outlive this base.
    template <typename Fields>
    HostState(std::string_view screenType, Fields& fields, QObject* parent)
        : HostState(std::string(screenType), KeyTable::of(fields), parent) {}

    void classBegin() override {}
    void componentComplete() override;
    // Runs after a state map merged completely, before the redraw request: for fields whose new
    // value must be compared with what the state already did with the old one.
    virtual void afterMerge() {}

private:
    HostState(std::string screenType, KeyTable keys, QObject* parent);

    void hostStateChange(const Value& stateMap);
    [[nodiscard]] std::string ownerId() const { return std::to_string(instanceId_); }

    KeyTable keys_;
    std::string screenType_;
    std::int64_t instanceId_ = 0;
    QPointer<HostBridge> bridge_;
};

}  // namespace sdkui

#pragma once

#include <QString>
#include <QVariantList>

#include "host/host_state.h"

namespace sdkui {

// The keys of the notice screen's state maps, in merge order.
class NoticeScreenFields {
    Q_GADGET
    QML_VALUE_TYPE(noticeScreenFields)
    Q_PROPERTY(QString background MEMBER background FINAL)
    Q_CLASSINFO("background", "picture")
    Q_PROPERTY(QString logo MEMBER logo FINAL)
    Q_CLASSINFO("logo", "picture")
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QString subheading MEMBER subheading FINAL)
    Q_PROPERTY(bool dismissable MEMBER dismissable FINAL)
    Q_PROPERTY(QString button1 MEMBER button1 FINAL)
    Q_PROPERTY(QString button2 MEMBER button2 FINAL)
    Q_PROPERTY(QString button1style MEMBER button1style FINAL)
    Q_CLASSINFO("button1style", "noticestyle")
    Q_PROPERTY(QString button2style MEMBER button2style FINAL)
    Q_CLASSINFO("button2style", "noticestyle")
    Q_PROPERTY(QString button1subtitle MEMBER button1subtitle FINAL)
    Q_PROPERTY(QString button2subtitle MEMBER button2subtitle FINAL)
    Q_PROPERTY(QString button1action MEMBER button1action FINAL)
    Q_CLASSINFO("button1action", "action")
    Q_PROPERTY(QString button2action MEMBER button2action FINAL)
    Q_CLASSINFO("button2action", "action")

public:
    QString background;
    QString logo;
    QString heading;
    QString subheading;
    bool dismissable = false;
    QString button1;
    QString button2;
    QString button1style;
    QString button2style;
    QString button1subtitle;
    QString button2subtitle;
    QString button1action = QStringLiteral("button1");
    QString button2action = QStringLiteral("button2");
};

// The notice: a logo, a heading, a body and up to two buttons whose taps send the host's action
// names.
class NoticeScreenState : public sdkui::HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::NoticeScreenFields fields READ fields NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed FINAL)

public:
    static constexpr std::string_view kScreenType = "NoticeScreen";
    using Fields = NoticeScreenFields;
    static constexpr std::span<const ScreenAction> kActions = kNoticeActions;

    explicit NoticeScreenState(QObject* parent = nullptr)
        : HostState(kScreenType, fields_, parent) {
        entries_ = buildEntries();
    }

    [[nodiscard]] const NoticeScreenFields& fields() const { return fields_; }
    // The two places of the button area (see ButtonEntryValue).
    [[nodiscard]] const QVariantList& entries() const { return entries_; }

    // Sends the action name that button 1 or 2 holds now.
    Q_INVOKABLE void tapButton(int number);

protected:
    void afterMerge() override { entries_ = buildEntries(); }

private:
    // Built once per merge: every binding reads the same list.
    [[nodiscard]] QVariantList buildEntries() const;

    NoticeScreenFields fields_;
    QVariantList entries_;
};

}  // namespace sdkui

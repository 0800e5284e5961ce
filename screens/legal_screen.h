#pragma once

#include <QString>
#include <QStringList>

#include "core/legal_layout.h"
#include "host/host_state.h"

namespace sdkui {

// The keys of the legal screen's state maps, in merge order.
class LegalScreenFields {
    Q_GADGET
    QML_VALUE_TYPE(legalScreenFields)
    Q_PROPERTY(bool dismissable MEMBER dismissable FINAL)
    Q_PROPERTY(QString background MEMBER background FINAL)
    Q_CLASSINFO("background", "picture")
    Q_PROPERTY(QString logo MEMBER logo FINAL)
    Q_CLASSINFO("logo", "picture")
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QString subheading MEMBER subheading FINAL)
    Q_PROPERTY(QString checkbox MEMBER checkbox FINAL)
    Q_PROPERTY(QString next MEMBER next FINAL)
    Q_PROPERTY(QString linkheading MEMBER linkheading FINAL)
    Q_PROPERTY(QString link1 MEMBER link1 FINAL)
    Q_PROPERTY(QString link1url MEMBER link1url FINAL)
    Q_CLASSINFO("link1url", "url")
    Q_PROPERTY(QString link2 MEMBER link2 FINAL)
    Q_PROPERTY(QString link2url MEMBER link2url FINAL)
    Q_CLASSINFO("link2url", "url")
    Q_PROPERTY(QString link3 MEMBER link3 FINAL)
    Q_PROPERTY(QString link3url MEMBER link3url FINAL)
    Q_CLASSINFO("link3url", "url")

public:
    bool dismissable = false;
    QString background;
    QString logo;
    QString heading;
    QString subheading;
    QString checkbox;
    QString next;
    QString linkheading;
    QString link1;
    QString link1url;
    QString link2;
    QString link2url;
    QString link3;
    QString link3url;
};

// The legal screen's layout numbers as its views read them: LegalLayout's fields, each under its
// own name.
class LegalLayoutValue : public LegalLayout {
    Q_GADGET
    QML_VALUE_TYPE(legalLayout)
    Q_PROPERTY(bool wide MEMBER wide FINAL)
    Q_PROPERTY(double blockWidth MEMBER blockWidth FINAL)
    Q_PROPERTY(double blockGap MEMBER blockGap FINAL)
    Q_PROPERTY(double contentWidth MEMBER contentWidth FINAL)
    Q_PROPERTY(double buttonWidth MEMBER buttonWidth FINAL)
    Q_PROPERTY(double logoHeight MEMBER logoHeight FINAL)
    Q_PROPERTY(double gapAfterLogo MEMBER gapAfterLogo FINAL)
    Q_PROPERTY(double gapAfterHeading MEMBER gapAfterHeading FINAL)

public:
    LegalLayoutValue() : LegalLayout{} {}
    explicit LegalLayoutValue(const LegalLayout& layout) : LegalLayout(layout) {}
};

// Legal acceptance: texts, up to three document links, a check box line that only the player
// ticks, and a button that sends "next" only while the box is ticked.
class LegalScreenState : public sdkui::HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::LegalScreenFields fields READ fields NOTIFY changed FINAL)
    Q_PROPERTY(bool ticked READ ticked NOTIFY changed FINAL)
    Q_PROPERTY(QStringList links READ links NOTIFY changed FINAL)

public:
    static constexpr std::string_view kScreenType = "LegalScreen";
    using Fields = LegalScreenFields;
    static constexpr std::span<const ScreenAction> kActions = kLegalActions;

    explicit LegalScreenState(QObject* parent = nullptr) : HostState(kScreenType, fields_, parent) {
        afterMerge();
    }

    [[nodiscard]] const LegalScreenFields& fields() const { return fields_; }
    // Whether the player has ticked the box; no state map changes it.
    [[nodiscard]] bool ticked() const { return ticked_; }
    // The captions of the three document links, in order; an empty one is not shown.
    [[nodiscard]] const QStringList& links() const { return links_; }

    Q_INVOKABLE [[nodiscard]] static sdkui::LegalLayoutValue layout(double viewWidth,
                                                                    double viewHeight,
                                                                    bool smallScreen);

    // A tap on the box or its text.
    Q_INVOKABLE void toggleTicked();
    // Sends "urltap" with the address that link 1, 2 or 3 holds now, also when it is empty.
    Q_INVOKABLE void tapLink(int number);
    // Sends "next", while the box is ticked only.
    Q_INVOKABLE void tapNext();

protected:
    void afterMerge() override { links_ = {fields_.link1, fields_.link2, fields_.link3}; }

private:
    LegalScreenFields fields_;
    bool ticked_ = false;
    QStringList links_;
};

}  // namespace sdkui

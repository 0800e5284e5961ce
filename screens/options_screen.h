/*
 * Holds what the host writes for the options menu and turns it into what a view can bind to. Once
 * a state map has been merged into the key table, afterMerge rebuilds the button list from it, so
 * the list follows the keys. Taps go the other way: a button's number or a footer address becomes
 * an action sent to the host. Layout numbers are not part of this state; they are worked out from
 * the arguments on each call.
 */
#pragma once

#include <QString>
#include <QVariantList>

#include "core/options_layout.h"
#include "host/host_state.h"

namespace sdkui {

// The keys of the options screen's state maps, in merge order.
class OptionsScreenFields {
    // A property's name is the key looked for in a state map, and the order of these lines is the
    // merge order, not the order of the members below. A Q_CLASSINFO is tied to its property by
    // the name alone, so renaming a key means changing both, or the key loses its kind.
    Q_GADGET
    QML_VALUE_TYPE(optionsScreenFields)
    Q_PROPERTY(QString background MEMBER background FINAL)
    Q_CLASSINFO("background", "picture")
    Q_PROPERTY(QString logo MEMBER logo FINAL)
    Q_CLASSINFO("logo", "picture")
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QString subheading MEMBER subheading FINAL)
    Q_PROPERTY(bool dismissable MEMBER dismissable FINAL)
    Q_PROPERTY(QString footer MEMBER footer FINAL)
    Q_CLASSINFO("footer", "footer")
    Q_PROPERTY(QString button1 MEMBER button1 FINAL)
    Q_PROPERTY(QString button2 MEMBER button2 FINAL)
    Q_PROPERTY(QString button3 MEMBER button3 FINAL)
    Q_PROPERTY(QString button4 MEMBER button4 FINAL)
    Q_PROPERTY(QString button1style MEMBER button1style FINAL)
    Q_CLASSINFO("button1style", "optionsstyle")
    Q_PROPERTY(QString button2style MEMBER button2style FINAL)
    Q_CLASSINFO("button2style", "optionsstyle")
    Q_PROPERTY(QString button3style MEMBER button3style FINAL)
    Q_CLASSINFO("button3style", "optionsstyle")
    Q_PROPERTY(QString button4style MEMBER button4style FINAL)
    Q_CLASSINFO("button4style", "optionsstyle")
    Q_PROPERTY(QString button1subtitle MEMBER button1subtitle FINAL)
    Q_PROPERTY(QString button2subtitle MEMBER button2subtitle FINAL)
    Q_PROPERTY(QString button3subtitle MEMBER button3subtitle FINAL)
    Q_PROPERTY(QString button4subtitle MEMBER button4subtitle FINAL)
    Q_PROPERTY(QString button1action MEMBER button1action FINAL)
    Q_CLASSINFO("button1action", "action")
    Q_PROPERTY(QString button2action MEMBER button2action FINAL)
    Q_CLASSINFO("button2action", "action")
    Q_PROPERTY(QString button3action MEMBER button3action FINAL)
    Q_CLASSINFO("button3action", "action")
    Q_PROPERTY(QString button4action MEMBER button4action FINAL)
    Q_CLASSINFO("button4action", "action")
    Q_PROPERTY(bool button1visible MEMBER button1visible FINAL)
    Q_PROPERTY(bool button2visible MEMBER button2visible FINAL)
    Q_PROPERTY(bool button3visible MEMBER button3visible FINAL)
    Q_PROPERTY(bool button4visible MEMBER button4visible FINAL)
    Q_PROPERTY(bool buttonsloading MEMBER buttonsloading FINAL)
    Q_PROPERTY(QString loading MEMBER loading FINAL)

public:
    QString background;
    QString logo;
    QString heading;
    QString subheading;
    bool dismissable = false;
    QString footer;
    QString button1;
    QString button2;
    QString button3;
    QString button4;
    QString button1style;
    QString button2style;
    QString button3style;
    QString button4style;
    QString button1subtitle;
    QString button2subtitle;
    QString button3subtitle;
    QString button4subtitle;
    // Until the host names another action, a tap on button 1 sends "button1"; the next three
    // follow the same pattern.
    QString button1action = QStringLiteral("button1");
    QString button2action = QStringLiteral("button2");
    QString button3action = QStringLiteral("button3");
    QString button4action = QStringLiteral("button4");
    // Buttons start visible, so a host that never hides one can leave these four keys out of its
    // maps.
    bool button1visible = true;
    bool button2visible = true;
    bool button3visible = true;
    bool button4visible = true;
    // busy() does not look at this flag: with it true and "loading" empty, busy() stays false. The
    // two busy modes are therefore set independently.
    bool buttonsloading = false;
    QString loading;
};

// The options screen's layout numbers as its views read them: OptionsLayout's fields, each under
// its own name.
class OptionsLayoutValue : public OptionsLayout {
    // The properties have no change signal, so a view gets new numbers by calling layout() again
    // with its new arguments.
    Q_GADGET
    QML_VALUE_TYPE(optionsLayout)
    Q_PROPERTY(bool wide MEMBER wide FINAL)
    Q_PROPERTY(double columnWidth MEMBER columnWidth FINAL)
    Q_PROPERTY(double columnGap MEMBER columnGap FINAL)
    Q_PROPERTY(double footerWidth MEMBER footerWidth FINAL)
    Q_PROPERTY(double logoHeight MEMBER logoHeight FINAL)
    Q_PROPERTY(double gapAfterLogo MEMBER gapAfterLogo FINAL)
    Q_PROPERTY(double gapAfterHeading MEMBER gapAfterHeading FINAL)
    Q_PROPERTY(double gapAfterSubheading MEMBER gapAfterSubheading FINAL)
    Q_PROPERTY(double gapAboveButtons MEMBER gapAboveButtons FINAL)

public:
    // The empty braces zero the fields of a plain struct that have no initialiser, instead of
    // leaving them indeterminate.
    OptionsLayoutValue() : OptionsLayout{} {}
    explicit OptionsLayoutValue(const OptionsLayout& layout) : OptionsLayout(layout) {}
};

// The options menu: texts, up to four buttons, a footer with addresses, and two busy modes.
class OptionsScreenState : public sdkui::HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::OptionsScreenFields fields READ fields NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

public:
    static constexpr std::string_view kScreenType = "OptionsScreen";
    using Fields = OptionsScreenFields;
    // The screen table reads this next to kTypedFields, which is not declared here and so comes
    // from the base class.
    static constexpr std::span<const ScreenAction> kActions = kOptionsActions;

    explicit OptionsScreenState(QObject* parent = nullptr)
        : HostState(kScreenType, fields_, parent) {
        // The base constructor runs before fields_ and entries_ exist, so the first list has to be
        // built here in the body. Without it entries() would be empty until the first merge.
        entries_ = buildEntries();
    }

    [[nodiscard]] const OptionsScreenFields& fields() const { return fields_; }
    // The four places of the button area (see ButtonEntryValue).
    [[nodiscard]] const QVariantList& entries() const { return entries_; }
    // The whole screen shows the busy view while the host's "loading" text is set.
    [[nodiscard]] bool busy() const { return !fields_.loading.isEmpty(); }

    // The layout for the view's width and whether the close button shows.
    Q_INVOKABLE [[nodiscard]] static sdkui::OptionsLayoutValue layout(double viewWidth,
                                                                      bool smallScreen,
                                                                      bool dismissable);

    // Sends the action name that button 1 to 4 holds now.
    Q_INVOKABLE void tapButton(int number);
    // Sends "footerurl" with a tapped footer address.
    Q_INVOKABLE void tapFooterAddress(const QString& address);

protected:
    void afterMerge() override { entries_ = buildEntries(); }

private:
    // Built once per merge: every binding reads the same list.
    [[nodiscard]] QVariantList buildEntries() const;

    OptionsScreenFields fields_;
    QVariantList entries_;
};

}  // namespace sdkui

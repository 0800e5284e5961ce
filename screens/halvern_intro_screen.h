#pragma once

#include <QString>
#include <QVariantList>

#include "host/host_state.h"
#include "widgets/pager.h"

namespace sdkui {

// The keys of the account intro's state maps, in merge order: four slides (logo, heading,
// sub-heading, background each), then the two actions' texts and the loading text.
class HalvernIntroScreenFields {
    Q_GADGET
    QML_VALUE_TYPE(halvernIntroScreenFields)
    Q_PROPERTY(QString slide1logo MEMBER slide1logo FINAL)
    Q_CLASSINFO("slide1logo", "picture")
    Q_PROPERTY(QString slide1heading MEMBER slide1heading FINAL)
    Q_PROPERTY(QString slide1subheading MEMBER slide1subheading FINAL)
    Q_PROPERTY(QString slide1background MEMBER slide1background FINAL)
    Q_CLASSINFO("slide1background", "picture")
    Q_PROPERTY(QString slide2logo MEMBER slide2logo FINAL)
    Q_CLASSINFO("slide2logo", "picture")
    Q_PROPERTY(QString slide2heading MEMBER slide2heading FINAL)
    Q_PROPERTY(QString slide2subheading MEMBER slide2subheading FINAL)
    Q_PROPERTY(QString slide2background MEMBER slide2background FINAL)
    Q_CLASSINFO("slide2background", "picture")
    Q_PROPERTY(QString slide3logo MEMBER slide3logo FINAL)
    Q_CLASSINFO("slide3logo", "picture")
    Q_PROPERTY(QString slide3heading MEMBER slide3heading FINAL)
    Q_PROPERTY(QString slide3subheading MEMBER slide3subheading FINAL)
    Q_PROPERTY(QString slide3background MEMBER slide3background FINAL)
    Q_CLASSINFO("slide3background", "picture")
    Q_PROPERTY(QString slide4logo MEMBER slide4logo FINAL)
    Q_CLASSINFO("slide4logo", "picture")
    Q_PROPERTY(QString slide4heading MEMBER slide4heading FINAL)
    Q_PROPERTY(QString slide4subheading MEMBER slide4subheading FINAL)
    Q_PROPERTY(QString slide4background MEMBER slide4background FINAL)
    Q_CLASSINFO("slide4background", "picture")
    Q_PROPERTY(QString signin MEMBER signin FINAL)
    Q_PROPERTY(QString signup MEMBER signup FINAL)
    Q_PROPERTY(QString loading MEMBER loading FINAL)

public:
    QString slide1logo;
    QString slide1heading;
    QString slide1subheading;
    QString slide1background;
    QString slide2logo;
    QString slide2heading;
    QString slide2subheading;
    QString slide2background;
    QString slide3logo;
    QString slide3heading;
    QString slide3subheading;
    QString slide3background;
    QString slide4logo;
    QString slide4heading;
    QString slide4subheading;
    QString slide4background;
    QString signin;
    QString signup;
    QString loading;
};

// One slide as the views draw it.
class SlideValue {
    Q_GADGET
    QML_VALUE_TYPE(slide)
    Q_PROPERTY(QString logo MEMBER logo FINAL)
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QString subheading MEMBER subheading FINAL)
    Q_PROPERTY(QString background MEMBER background FINAL)

public:
    QString logo;
    QString heading;
    QString subheading;
    QString background;
};

// The account intro: up to four slides paged with dots and cross-fading captions, sign-in and
// sign-up, or a spinner while the host is busy.
class HalvernIntroScreenState : public sdkui::HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::HalvernIntroScreenFields fields READ fields NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList slides READ slides NOTIFY changed FINAL)
    Q_PROPERTY(sdkui::SlideValue firstSlide READ firstSlide NOTIFY changed FINAL)
    Q_PROPERTY(Layout layout READ layout NOTIFY changed FINAL)
    Q_PROPERTY(double gapAboveDots READ gapAboveDots NOTIFY changed FINAL)
    Q_PROPERTY(double gapBelowDots READ gapBelowDots NOTIFY changed FINAL)
    Q_PROPERTY(sdkui::Pager* pager READ pager CONSTANT FINAL)

public:
    static constexpr std::string_view kScreenType = "HalvernIntroScreen";
    using Fields = HalvernIntroScreenFields;
    static constexpr std::span<const ScreenAction> kActions = kHalvernIntroActions;

    enum class Layout { Loading, SingleSlide, Paged };
    Q_ENUM(Layout)

    explicit HalvernIntroScreenState(QObject* parent = nullptr)
        : HostState(kScreenType, fields_, parent) {
        afterMerge();
    }

    [[nodiscard]] const HalvernIntroScreenFields& fields() const { return fields_; }
    // The slides that exist (those with a heading), in slide order.
    [[nodiscard]] const QVariantList& slides() const { return slides_; }
    // The first slide that exists, the one the single-slide layout shows; empty without one.
    [[nodiscard]] const SlideValue& firstSlide() const { return firstSlide_; }
    // Loading while "loading" is set; one slide alone; otherwise paged, with no slide too.
    [[nodiscard]] Layout layout() const;
    // The paged layout's gaps around the page dots: 24 each while there are dots (two slides or
    // more); without any slide the captions' room of 48 stays above the buttons.
    [[nodiscard]] double gapAboveDots() const;
    [[nodiscard]] double gapBelowDots() const;
    // The single slide keeps at least 24 from an edge, more where the platform's inset asks.
    Q_INVOKABLE [[nodiscard]] static double slideMargin(double inset);
    [[nodiscard]] Pager* pager() { return &pager_; }

    Q_INVOKABLE void tapSignIn();
    Q_INVOKABLE void tapSignUp();

protected:
    // The slides are gathered once per merge: every binding reads the same list.
    void afterMerge() override;

private:
    HalvernIntroScreenFields fields_;
    QVariantList slides_;
    SlideValue firstSlide_;
    Pager pager_;
};

}  // namespace sdkui

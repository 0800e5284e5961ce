#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariantList>

#include "core/built_in_pictures.h"
#include "core/form_field.h"
#include "core/upgrade_layout.h"
#include "host/host_state.h"
#include "widgets/link_rules.h"
#include "widgets/picture_file_reader.h"

namespace sdkui {

// The keys of the upgrade request form's state maps, in merge order; "imagepath" comes last and
// is compared with the picture already shown before anything is read (see afterMerge).
class LegacyUpgradeRequestScreenFields {
    Q_GADGET
    QML_VALUE_TYPE(legacyUpgradeRequestScreenFields)
    Q_PROPERTY(QString logo MEMBER logo FINAL)
    Q_CLASSINFO("logo", "picture")
    Q_PROPERTY(QString background MEMBER background FINAL)
    Q_CLASSINFO("background", "picture")
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QString subheading MEMBER subheading FINAL)
    Q_PROPERTY(QString email MEMBER email FINAL)
    Q_PROPERTY(QString emailplaceholder MEMBER emailplaceholder FINAL)
    Q_PROPERTY(QString emailerror MEMBER emailerror FINAL)
    Q_PROPERTY(QString receiptheading MEMBER receiptheading FINAL)
    Q_PROPERTY(QString receiptbutton MEMBER receiptbutton FINAL)
    Q_PROPERTY(QString receiptdescription MEMBER receiptdescription FINAL)
    Q_PROPERTY(QString receiptlink MEMBER receiptlink FINAL)
    Q_PROPERTY(QString receipterror MEMBER receipterror FINAL)
    Q_PROPERTY(QString detailsheading MEMBER detailsheading FINAL)
    Q_PROPERTY(QString detailsplaceholder MEMBER detailsplaceholder FINAL)
    Q_PROPERTY(QString detailserror MEMBER detailserror FINAL)
    Q_PROPERTY(QString transactionidheading MEMBER transactionidheading FINAL)
    Q_PROPERTY(QString transactionidplaceholder MEMBER transactionidplaceholder FINAL)
    Q_PROPERTY(QString transactioniddescription MEMBER transactioniddescription FINAL)
    Q_PROPERTY(QString transactioniderror MEMBER transactioniderror FINAL)
    Q_PROPERTY(QString submit MEMBER submit FINAL)
    Q_PROPERTY(bool dismissable MEMBER dismissable FINAL)
    Q_PROPERTY(bool loading MEMBER loading FINAL)
    Q_PROPERTY(QString policy MEMBER policy FINAL)
    Q_CLASSINFO("policy", "policyline")
    Q_PROPERTY(bool policychecked MEMBER policychecked FINAL)
    Q_PROPERTY(QString policyerror MEMBER policyerror FINAL)
    Q_PROPERTY(QString doneheading MEMBER doneheading FINAL)
    Q_PROPERTY(QString donesubheading MEMBER donesubheading FINAL)
    Q_PROPERTY(QString requiredstring MEMBER requiredstring FINAL)
    Q_PROPERTY(QString imagepath MEMBER imagepath FINAL)
    Q_CLASSINFO("imagepath", "devicefile")

public:
    QString logo;
    QString background = QString::fromLatin1(pictures::kOrientedBackground);
    QString heading;
    QString subheading;
    QString email;
    QString emailplaceholder;
    QString emailerror;
    QString receiptheading;
    QString receiptbutton;
    QString receiptdescription;
    QString receiptlink;
    QString receipterror;
    QString detailsheading;
    QString detailsplaceholder;
    QString detailserror;
    QString transactionidheading;
    QString transactionidplaceholder;
    QString transactioniddescription;
    QString transactioniderror;
    QString submit;
    bool dismissable = false;
    bool loading = false;
    QString policy;
    bool policychecked = false;
    QString policyerror;
    QString doneheading;
    QString donesubheading;
    QString requiredstring;
    QString imagepath;
};

// The form's layout numbers as its views read them: UpgradeLayout's fields, each under its own
// name.
class UpgradeLayoutValue : public UpgradeLayout {
    Q_GADGET
    QML_VALUE_TYPE(upgradeLayout)
    Q_PROPERTY(bool wide MEMBER wide FINAL)
    Q_PROPERTY(double logoWidth MEMBER logoWidth FINAL)
    Q_PROPERTY(double logoGap MEMBER logoGap FINAL)
    Q_PROPERTY(double columnWidth MEMBER columnWidth FINAL)
    Q_PROPERTY(double top MEMBER top FINAL)
    Q_PROPERTY(double contentWidth READ contentWidth CONSTANT FINAL)

public:
    UpgradeLayoutValue() : UpgradeLayout{} {}
    explicit UpgradeLayoutValue(const UpgradeLayout& layout) : UpgradeLayout(layout) {}
};

// The upgrade request form. Besides the host's keys it owns what the player types (the three
// buffers live as long as the state: no state map, failed merge or done view touches them) and
// the receipt picture, read off the UI thread from the device's file the host names.
class LegacyUpgradeRequestScreenState : public sdkui::HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::LegacyUpgradeRequestScreenFields fields READ fields NOTIFY changed FINAL)
    Q_PROPERTY(QString emailText READ emailText WRITE setEmailText NOTIFY buffersChanged FINAL)
    Q_PROPERTY(QString transactionIdText READ transactionIdText WRITE setTransactionIdText NOTIFY
                   buffersChanged FINAL)
    Q_PROPERTY(
        QString detailsText READ detailsText WRITE setDetailsText NOTIFY buffersChanged FINAL)
    Q_PROPERTY(QImage receiptPicture READ receiptPicture NOTIFY changed FINAL)
    Q_PROPERTY(Receipt receipt READ receipt NOTIFY changed FINAL)
    Q_PROPERTY(bool done READ done NOTIFY changed FINAL)

public:
    static constexpr std::string_view kScreenType = "LegacyUpgradeRequestScreen";
    using Fields = LegacyUpgradeRequestScreenFields;
    static constexpr std::span<const ScreenAction> kActions = kUpgradeRequestActions;
    static constexpr std::span<const TypedField> kTypedFields = kUpgradeTypedFields;

    // What the receipt line shows: the bare button, a picture being read, the picture, or a
    // placeholder for a file that cannot be shown.
    enum class Receipt { None, Reading, Shown, Unreadable };
    Q_ENUM(Receipt)

    explicit LegacyUpgradeRequestScreenState(QObject* parent = nullptr)
        : HostState(kScreenType, fields_, parent),
          receiptReader_(*this, QSize(kReceiptPictureSide, kReceiptPictureSide),
                         [this](quint64 reading, const QImage& picture, const QString& failure) {
                             receiptRead(reading, picture, failure);
                         }) {}

    [[nodiscard]] const LegacyUpgradeRequestScreenFields& fields() const { return fields_; }
    [[nodiscard]] const QString& emailText() const { return emailText_; }
    [[nodiscard]] const QString& transactionIdText() const { return transactionIdText_; }
    [[nodiscard]] const QString& detailsText() const { return detailsText_; }
    // Each keeps at most its field's bound, the start of a longer text (the views bound typing
    // the same way before it gets here).
    void setEmailText(const QString& text);
    void setTransactionIdText(const QString& text);
    void setDetailsText(const QString& text);
    [[nodiscard]] const QImage& receiptPicture() const { return receiptPicture_; }
    [[nodiscard]] Receipt receipt() const { return receipt_; }
    // The done view replaces the form while the host's closing heading is set.
    [[nodiscard]] bool done() const { return !fields_.doneheading.isEmpty(); }
    Q_INVOKABLE [[nodiscard]] static sdkui::UpgradeLayoutValue layout(double viewWidth) {
        return UpgradeLayoutValue(upgradeLayout(viewWidth));
    }

    // The receipt description: the host's words, then its link, both literal.
    Q_INVOKABLE [[nodiscard]] static sdkui::LinkedTextValue receiptDescription(
        const QString& description, const QString& link);

    Q_INVOKABLE void tapReceiptButton();
    Q_INVOKABLE void tapReceiptLink();
    Q_INVOKABLE void tapPolicyLink();
    // The player's writer of the policy tick; the host's "policychecked" is the other.
    Q_INVOKABLE void togglePolicy();
    // Sends "submit" with e-mail, image path, details, tick and transaction id as they are now;
    // ignored while the host keeps the form busy.
    Q_INVOKABLE void submit();

signals:
    void buffersChanged();

protected:
    void afterMerge() override;

private:
    void setBuffer(QString& buffer, const QString& text, const TypedField& field);
    void receiptRead(quint64 reading, const QImage& picture, const QString& failure);

    LegacyUpgradeRequestScreenFields fields_;
    QString emailText_;
    QString transactionIdText_;
    QString detailsText_;
    QString shownPath_;
    quint64 reading_ = 0;
    QImage receiptPicture_;
    Receipt receipt_ = Receipt::None;
    // Last: it stops before anything it reports to goes.
    PictureFileReader receiptReader_;
};

}  // namespace sdkui

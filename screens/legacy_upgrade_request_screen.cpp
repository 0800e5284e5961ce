/*
 * Keeps the typed text in three buffers apart from the merged fields, and follows the receipt
 * picture named by the image path. A merge that changes the path starts a numbered read, and
 * receiptRead accepts a result only while its number is the current one. Submitting gathers
 * buffers and fields into a single list for the host.
 */
#include "legacy_upgrade_request_screen.h"

#include "core/console.h"
#include "core/form_field.h"
#include "core/text_styles.h"
#include "widgets/link_rules.h"
#include "widgets/text_bound.h"

namespace sdkui {

namespace {

constexpr auto kReceiptLinkAnchor = QLatin1String("more");

}  // namespace

void LegacyUpgradeRequestScreenState::setEmailText(const QString& text) {
    setBuffer(emailText_, text, kEmailField);
}

void LegacyUpgradeRequestScreenState::setTransactionIdText(const QString& text) {
    setBuffer(transactionIdText_, text, kTransactionIdField);
}

void LegacyUpgradeRequestScreenState::setDetailsText(const QString& text) {
    setBuffer(detailsText_, text, kDetailsField);
}

void LegacyUpgradeRequestScreenState::setBuffer(QString& buffer, const QString& text,
                                                const TypedField& field) {
    // Text is cut to the field's limit before the comparison, so input that differs only beyond
    // the limit neither changes the buffer nor emits a signal.
    const QString kept = text.left(TextBound::fittingLength(text, qsizetype(field.maxLength)));
    if (kept != buffer) {
        buffer = kept;
        emit buffersChanged();
    }
}

LinkedTextValue LegacyUpgradeRequestScreenState::receiptDescription(const QString& description,
                                                                    const QString& link) {
    return linkedText(
        {{{}, nullptr, description}, {kReceiptLinkAnchor, &text_styles::receiptLink, link, true}});
}

void LegacyUpgradeRequestScreenState::tapReceiptButton() {
    invoke(kPickProof);
}

void LegacyUpgradeRequestScreenState::tapReceiptLink() {
    invoke(kMoreReceiptInfo);
}

void LegacyUpgradeRequestScreenState::tapPolicyLink() {
    invoke(kPolicy);
}

void LegacyUpgradeRequestScreenState::togglePolicy() {
    fields_.policychecked = !fields_.policychecked;
    // The host is not told of the tick here; it travels with the next submit.
    emit changed();
}

void LegacyUpgradeRequestScreenState::submit() {
    if (fields_.loading) {
        return;
    }
    // The list carries no keys, so its order is the contract: email, picture path, details, policy
    // tick, transaction id.
    invoke(kSubmit, Value::List{emailText_.toStdString(), fields_.imagepath.toStdString(),
                                detailsText_.toStdString(), fields_.policychecked,
                                transactionIdText_.toStdString()});
}

void LegacyUpgradeRequestScreenState::afterMerge() {
    // The same path again leaves the picture as it is: the file is not read twice.
    if (fields_.imagepath == shownPath_) {
        return;
    }
    shownPath_ = fields_.imagepath;
    receiptPicture_ = QImage();
    // The number rises even when the path was cleared, which outdates any result still on its way:
    // clearing during read 4 makes reading_ 5, and receiptRead(4, ...) then returns without
    // touching the state.
    const quint64 reading = ++reading_;
    if (shownPath_.isEmpty()) {
        receiptReader_.cancel();
        receipt_ = Receipt::None;
        return;
    }
    receipt_ = Receipt::Reading;
    receiptReader_.read(shownPath_, reading);
}

void LegacyUpgradeRequestScreenState::receiptRead(quint64 reading, const QImage& picture,
                                                  const QString& failure) {
    if (reading != reading_) {
        return;  // the host named another picture meanwhile
    }
    if (picture.isNull()) {
        receipt_ = Receipt::Unreadable;
        printToConsole("the receipt picture " + describe(Value(shownPath_.toStdString())) +
                       " cannot be shown: " + failure.toStdString());
    } else {
        receipt_ = Receipt::Shown;
        receiptPicture_ = picture;
    }
    // A finished read arrives outside a merge, so the new state is announced here.
    emit changed();
}

}  // namespace sdkui

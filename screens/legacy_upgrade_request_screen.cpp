#include "legacy_upgrade_request_screen.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include "core/console.h"
#include "core/form_field.h"

namespace sdkui {

namespace {

// Reads a picture file scaled down to fit the receipt square, never enlarged.
QImage readReceipt(const QString& path, QString& failure) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const QSize box(kReceiptPictureSide, kReceiptPictureSide);
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height())) {
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        failure = reader.errorString();
    }
    return picture;
}

}  // namespace

void LegacyUpgradeRequestScreenState::setEmailText(const QString& text) {
    if (text != emailText_) {
        emailText_ = text;
        emit buffersChanged();
    }
}

void LegacyUpgradeRequestScreenState::setTransactionIdText(const QString& text) {
    if (text != transactionIdText_) {
        transactionIdText_ = text;
        emit buffersChanged();
    }
}

void LegacyUpgradeRequestScreenState::setDetailsText(const QString& text) {
    if (text != detailsText_) {
        detailsText_ = text;
        emit buffersChanged();
    }
}

QString LegacyUpgradeRequestScreenState::receiptDescriptionHtml(const QString& description,
                                                                const QString& link) {
    const auto literal = [](const QString& text) {
        return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    };
    return QStringLiteral(
               "<span style=\"white-space:pre-wrap\">%1<a href=\"more\" "
               "style=\"color:#ffffff; text-decoration:underline\">%2</a></span>")
        .arg(literal(description), literal(link));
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
    emit changed();
}

void LegacyUpgradeRequestScreenState::submit() {
    if (fields_.loading) {
        return;
    }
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
    const quint64 reading = ++reading_;
    if (shownPath_.isEmpty()) {
        receipt_ = Receipt::None;
        return;
    }
    receipt_ = Receipt::Reading;
    QThreadPool::globalInstance()->start(
        [self = QPointer<LegacyUpgradeRequestScreenState>(this), path = shownPath_, reading] {
            QString failure;
            QImage picture = readReceipt(path, failure);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, reading, picture = std::move(picture), failure] {
                    if (self) {
                        self->receiptRead(reading, picture, failure);
                    }
                },
                Qt::QueuedConnection);
        });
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
    emit changed();
}

}  // namespace sdkui

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <string_view>

#include "core/entry_style.h"

namespace sdkui {

// One place of a screen's button area as its view draws it. A screen has a fixed number of
// places; the entries it shows come first, in order, and the rest are not shown, so the views
// of the places (and a press held on one) outlive every redraw.
class ButtonEntryValue {
    Q_GADGET
    QML_VALUE_TYPE(buttonEntry)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(int number MEMBER number FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool spinner MEMBER spinner FINAL)
    Q_PROPERTY(bool link MEMBER link FINAL)
    Q_PROPERTY(bool primary MEMBER primary FINAL)
    Q_PROPERTY(bool error MEMBER error FINAL)
    Q_PROPERTY(bool issue MEMBER issue FINAL)
    Q_PROPERTY(double gapAbove MEMBER gapAbove FINAL)

public:
    bool shown = false;
    int number = 0;  // which of the screen's buttons (1, 2...) a tap reports
    QString label;
    QString subtitle;
    bool spinner = false;
    bool link = false;
    bool primary = false;
    bool error = false;
    bool issue = false;
    double gapAbove = 0;
};

// What the host set for one of a screen's buttons.
struct ButtonSource {
    const QString& label;
    const QString& subtitle;
    const QString& style;
    bool visible = true;
};

// The places of a button area: a button shows when its label is not empty and it is visible;
// its look comes from the screen's style table.
[[nodiscard]] QVariantList buttonEntries(std::initializer_list<ButtonSource> buttons,
                                         EntryLook (*lookOf)(std::string_view style));

}  // namespace sdkui

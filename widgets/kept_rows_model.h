#pragma once

#include <QAbstractListModel>
#include <QVariantList>

namespace sdkui {

// A Repeater's model of a list of values, each delegate's under the role "value". A new list
// tells only the rows whose value differs and adds or removes rows at the end, so the delegates
// already made stay with their state (a press held, the focus); a list or a number given to the
// Repeater as its model would make every delegate anew whenever it changes.
class KeptRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setValues(const QVariantList& values);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QVariantList values_;
};

}  // namespace sdkui

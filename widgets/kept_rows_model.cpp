/*
 * Turns each new list into the smallest set of row signals by comparing it with the old one
 * position by position. Going from [a, b, c] to [a, x] removes row 2, then reports row 1 as
 * changed.
 */
#include "kept_rows_model.h"

#include <algorithm>

namespace sdkui {

namespace {

constexpr int kValueRole = Qt::UserRole;

}  // namespace

void KeptRowsModel::setValues(const QVariantList& values) {
    if (values == values_) {
        return;
    }
    const auto kept = std::min(values.size(), values_.size());
    if (values.size() < values_.size()) {
        beginRemoveRows({}, int(kept), int(values_.size() - 1));
        values_.resize(kept);
        endRemoveRows();
    }
    for (qsizetype row = 0; row < kept; ++row) {
        if (values_[row] != values[row]) {
            values_[row] = values[row];
            emit dataChanged(index(int(row)), index(int(row)), {kValueRole});
        }
    }
    if (values.size() > kept) {
        beginInsertRows({}, int(kept), int(values.size() - 1));
        // The kept rows already equal the new ones, so assigning the whole list only adds the tail
        // announced above.
        values_ = values;
        endInsertRows();
    }
}

int KeptRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(values_.size());
}

QVariant KeptRowsModel::data(const QModelIndex& index, int role) const {
    if (role != kValueRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return values_[index.row()];
}

QHash<int, QByteArray> KeptRowsModel::roleNames() const {
    return {{kValueRole, "value"}};
}

}  // namespace sdkui

/*
 * Turns a QVariant from QML into a wire value by switching on its type, calling itself for the
 * items of lists and maps. An empty optional means the value cannot be carried, and one such item
 * at any depth fails the whole conversion, so no partly converted list or map gets out. An
 * optional holding a null Value is a success: it stands for undefined or null.
 */
#include "variant_value.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>

namespace sdkui {

std::optional<Value> toValue(const QVariant& input) {
    // A QJSValue is unwrapped first, because the switch knows only the plain types inside it.
    const QVariant variant = input.metaType() == QMetaType::fromType<QJSValue>()
                                 ? input.value<QJSValue>().toVariant()
                                 : input;
    switch (variant.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            return Value();
        case QMetaType::Bool:
            return Value(variant.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
            // Smaller integers widen to 64 bits, so the UInt 4294967295 stays positive. ULongLong
            // ends in the default case; its upper half would not fit.
            return Value(std::int64_t{variant.toLongLong()});
        case QMetaType::Double:
        case QMetaType::Float:
            return Value(variant.toDouble());
        case QMetaType::QString:
            return Value(variant.toString().toStdString());
        case QMetaType::QByteArray: {
            const QByteArray bytes = variant.toByteArray();
            return Value(Value::Bytes(bytes.begin(), bytes.end()));
        }
        case QMetaType::QStringList:
        // toList also turns a QStringList into a list of QString variants, so both types share
        // this loop.
        case QMetaType::QVariantList: {
            Value::List list;
            for (const QVariant& item : variant.toList()) {
                auto converted = toValue(item);
                if (!converted) {
                    return std::nullopt;
                }
                list.push_back(std::move(*converted));
            }
            return Value(std::move(list));
        }
        case QMetaType::QVariantMap: {
            Value::Map map;
            const QVariantMap source = variant.toMap();
            for (auto it = source.begin(); it != source.end(); ++it) {
                auto converted = toValue(it.value());
                if (!converted) {
                    return std::nullopt;
                }
                map.emplace_back(Value(it.key().toStdString()), std::move(*converted));
            }
            return Value(std::move(map));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace sdkui

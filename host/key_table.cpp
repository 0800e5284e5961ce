/*
 * Reads and writes a screen's fields through Qt's meta-object data, so the same code serves
 * different key tables. merge walks the properties in declaration order, asks mergedValue for each
 * new value and writes the valid ones back into the gadget. A table holds only pointers to the
 * meta-object and the fields, so the fields object must outlive it.
 */
#include "key_table.h"

#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

#include "core/state_map.h"
#include "text_conversion.h"

namespace sdkui {

namespace {

// The new value of one property from the state map, or an invalid QVariant to keep it.
QVariant mergedValue(const StateMapMerge& merge, const QMetaProperty& property,
                     std::vector<std::string>* shortened) {
    const char* key = property.name();
    switch (property.metaType().id()) {
        case QMetaType::QString:
            if (const auto* text = merge.text(key)) {
                // shortenedHostText gives a value only when the text had to be cut; otherwise the
                // text is taken as it came.
                if (auto shorter = shortenedHostText(*text)) {
                    if (shortened != nullptr) {
                        shortened->emplace_back(key);
                    }
                    return toQString(*shorter);
                }
                return toQString(*text);
            }
            return {};
        case QMetaType::Bool:
            // Tests whether the key brought a flag, not the flag itself, so a false from the host
            // is still a valid QVariant and overwrites a field that is true.
            if (const auto flag = merge.flag(key)) {
                return *flag;
            }
            return {};
        case QMetaType::QStringList:
            if (const auto pieces = merge.commaList(key)) {
                QStringList list;
                list.reserve(qsizetype(pieces->size()));
                for (const auto& piece : *pieces) {
                    list.append(toQString(piece));
                }
                return list;
            }
            return {};
        default:
            // The assertion stops debug builds only. In other builds a property of another type
            // gives an invalid value, so its field is kept.
            Q_ASSERT_X(false, key, "a key table holds only QString, bool and QStringList");
            return {};
    }
}

}  // namespace

void KeyTable::merge(const Value& stateMap, std::vector<std::string>* shortened) const {
    const StateMapMerge merge(stateMap);
    // Starting at propertyOffset leaves out properties inherited from a base gadget. Each value is
    // written before the next key is read, so when a later key throws, the earlier ones stay
    // merged.
    for (int i = meta_->propertyOffset(); i < meta_->propertyCount(); ++i) {
        const QMetaProperty property = meta_->property(i);
        // An empty text is still a valid QVariant and replaces the field; only an invalid one
        // keeps it.
        if (QVariant value = mergedValue(merge, property, shortened); value.isValid()) {
            property.writeOnGadget(fields_, std::move(value));
        }
    }
}

namespace {

std::vector<std::string> keysIn(const QMetaObject& table) {
    std::vector<std::string> keys;
    for (int i = table.propertyOffset(); i < table.propertyCount(); ++i) {
        keys.emplace_back(table.property(i).name());
    }
    return keys;
}

}  // namespace

std::vector<std::string> KeyTable::keys() const {
    return keysIn(*meta_);
}

QString KeyTable::text(std::string_view key) const {
    // indexOfProperty needs a terminating zero, which a string_view does not promise, hence the
    // copy. An unknown key gives -1.
    const int index = meta_->indexOfProperty(std::string(key).c_str());
    if (index < 0 || meta_->property(index).metaType().id() != QMetaType::QString) {
        return {};
    }
    return meta_->property(index).readOnGadget(fields_).toString();
}

namespace {

KeyTable::KeyInfo describeKey(const QMetaObject& table, const QMetaProperty& property,
                              const void* defaults) {
    const QVariant value = property.readOnGadget(defaults);
    const int info = table.indexOfClassInfo(property.name());
    const std::string takes = info >= 0 ? table.classInfo(info).value() : "";
    switch (property.metaType().id()) {
        case QMetaType::Bool:
            return {property.name(), "true/false", value.toBool() ? "true" : "false", takes};
        case QMetaType::QStringList:
            // Joins the default pieces back into the form a host sends: the pieces a and b give
            // "a,b".
            return {property.name(), "comma list", value.toStringList().join(u',').toStdString(),
                    takes};
        default:
            return {property.name(), "text", value.toString().toStdString(), takes};
    }
}

}  // namespace

std::vector<KeyTable::KeyInfo> KeyTable::describe(QMetaType table) {
    const QMetaObject* meta = table.metaObject();
    // A default-constructed gadget supplies the defaults from its member initialisers. create
    // allocates it, so it must be destroyed here, after describeKey has copied the texts out.
    void* defaults = table.create();
    std::vector<KeyInfo> keys;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        keys.push_back(describeKey(*meta, meta->property(i), defaults));
    }
    table.destroy(defaults);
    return keys;
}

}  // namespace sdkui

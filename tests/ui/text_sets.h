#pragma once

#include <QQuickItem>
#include <QSignalSpy>
#include <QStringList>
#include <memory>
#include <vector>

namespace sdkui {

// Which texts under an item were set, by object name: a text (Qt's, or a linked paragraph) is laid
// out again each time it is set, whether it is shown or not and whether anything reads it.
class TextSets {
public:
    explicit TextSets(QQuickItem* root) { watch(root); }

    // The object names of the texts set since the last call, sorted; one entry per set.
    [[nodiscard]] QStringList take() {
        QStringList set;
        for (auto& [text, spy] : texts_) {
            for (; !spy->isEmpty(); spy->removeFirst()) {
                set.append(text->objectName());
            }
        }
        set.sort();
        return set;
    }

private:
    void watch(QQuickItem* item) {
        if (item->inherits("QQuickText")) {
            texts_.emplace_back(item,
                                std::make_unique<QSignalSpy>(item, SIGNAL(textChanged(QString))));
        } else if (item->inherits("sdkui::LinkedTextView")) {
            texts_.emplace_back(item, std::make_unique<QSignalSpy>(item, SIGNAL(linkedChanged())));
        }
        for (QQuickItem* child : item->childItems()) {
            watch(child);
        }
    }

    std::vector<std::pair<QQuickItem*, std::unique_ptr<QSignalSpy>>> texts_;
};

}  // namespace sdkui

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

class QInputMethodEvent;
class QKeyEvent;

namespace sdkui {

// The most a text item (a TextInput or a TextEdit) keeps, as a text field with a maximum length:
// typing past the bound is refused, a pasted or committed text keeps the start that fits (and
// one of which nothing fits replaces nothing), and an input method's composing text keeps at
// most kComposingMaxLength. Every way text arrives (keys,
// paste, the platform's and the game's input methods) is bounded before the item lays anything
// out, since a long text costs Qt a whole layout on every change.
//   TextEdit { TextBound.maximumLength: Forms.detailsMaxLength }
class TextBound : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("TextBound is an attached property.")
    QML_ATTACHED(sdkui::TextBound)
    Q_PROPERTY(int maximumLength READ maximumLength WRITE setMaximumLength NOTIFY
                   maximumLengthChanged FINAL)

public:
    explicit TextBound(QObject* item);

    static TextBound* qmlAttachedProperties(QObject* item) { return new TextBound(item); }

    // How much of text fits into room: all of it, or the longest start that splits no pair.
    [[nodiscard]] static qsizetype fittingLength(const QString& text, qsizetype room);

    [[nodiscard]] int maximumLength() const { return maximumLength_; }
    void setMaximumLength(int maximumLength);

signals:
    void maximumLengthChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the item can still take when the selection and replaced characters give way.
    [[nodiscard]] qsizetype room(qsizetype replaced) const;
    bool boundInputMethod(QInputMethodEvent& event);
    bool boundTyping(QKeyEvent& event);

    QObject* item_;
    int maximumLength_;
};

}  // namespace sdkui

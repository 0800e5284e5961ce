#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "core/built_in_pictures.h"
#include "game_pictures.h"

class QQmlEngine;
class QJSEngine;

namespace sdkui {

// Finds the pictures that host state names: first from the game's own reader (its archives),
// then in the host's own asset folders (a game's bundle), in the order they were added, then
// among the module's built-in assets. Names are confined to those folders (and for the reader to
// assets/). A name that finds nothing draws nothing and prints one console line the first time
// it is asked for.
class Assets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString plainBackground MEMBER plainBackground CONSTANT FINAL)
    Q_PROPERTY(QString orientedBackground MEMBER orientedBackground CONSTANT FINAL)
    Q_PROPERTY(QString closePicture MEMBER closePicture CONSTANT FINAL)

public:
    // Not default-constructible, so that QML takes the module's instance from create().
    explicit Assets(QObject* parent) : QObject(parent) {}

    static Assets* create(QQmlEngine* engine, QJSEngine*);
    void attachTo(QQmlEngine& engine);

    void addFolder(const QString& folder);
    // The game's reader of its own storage: given a name under assets/, the bytes of that file,
    // or nothing. Asked once a name, on the GUI thread, before the folders; the bytes are kept.
    using Reader = std::function<std::optional<QByteArray>(const QString& name)>;
    void setReader(Reader reader);

    // The built-in pictures' names, for views that fall back on them.
    const QString plainBackground = QString::fromLatin1(pictures::kPlainBackground);
    const QString orientedBackground = QString::fromLatin1(pictures::kOrientedBackground);
    const QString closePicture = QString::fromLatin1(pictures::kClose);

    // The picture's URL, or an empty URL when there is none.
    Q_INVOKABLE [[nodiscard]] QUrl url(const QString& name);
    // The same picture's URL for a background, which CoverPictureProvider decodes at the size
    // that covers the view.
    Q_INVOKABLE [[nodiscard]] QUrl coverUrl(const QString& name);

private:
    void reportOnce(const QString& name, const char* why);

    // The reader's picture of path, asked for once; false when it has none.
    bool readFromGame(const QString& path);

    QStringList folders_;
    QSet<QString> reported_;
    Reader reader_;
    std::shared_ptr<GamePictures> gamePictures_ = std::make_shared<GamePictures>();
    // The names the reader had nothing for.
    QSet<QString> notFromGame_;
};

}  // namespace sdkui

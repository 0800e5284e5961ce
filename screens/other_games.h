#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/built_in_pictures.h"
#include "host/host_state.h"
#include "widgets/kept_rows_model.h"

namespace sdkui {

// The keys of the other games screen's state maps, in merge order.
class OtherGamesScreenFields {
    Q_GADGET
    QML_VALUE_TYPE(otherGamesScreenFields)
    Q_PROPERTY(QString background MEMBER background FINAL)
    Q_CLASSINFO("background", "picture")
    Q_PROPERTY(bool dismissable MEMBER dismissable FINAL)
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QStringList games MEMBER games FINAL)
    Q_CLASSINFO("games", "gamenames")
    Q_PROPERTY(QStringList gametitles MEMBER gametitles FINAL)
    Q_PROPERTY(QString subheading MEMBER subheading FINAL)

public:
    QString background = QString::fromLatin1(pictures::kPlainBackground);
    bool dismissable = false;
    QString heading;
    QStringList games;
    // What a screen reader calls each game of "games", in the same order (optional).
    QStringList gametitles;
    QString subheading;
};

// The maker's other games: a heading, a sub-heading and a sideways strip of game pictures whose
// taps report the game.
class OtherGamesScreenState : public sdkui::HostState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::OtherGamesScreenFields fields READ fields NOTIFY changed FINAL)
    // The games the strip shows, as a Repeater's model (each game's name under the role "value"):
    // every name of "games" but empty ones, which name no picture. A game that keeps its place
    // keeps its tile and picture when the host changes the others.
    Q_PROPERTY(QObject* shownGames READ shownGames CONSTANT FINAL)
    Q_PROPERTY(double pictureGap READ pictureGap CONSTANT FINAL)
    // What a screen reader calls each game of "games", by its name: its title from "gametitles"
    // where the host gave one, else its name. A property, not a function, so that a reader's name
    // follows a state map that changes only the titles.
    Q_PROPERTY(QVariantMap gameTitles READ gameTitles NOTIFY changed FINAL)

public:
    static constexpr std::string_view kScreenType = "OtherGamesScreen";
    using Fields = OtherGamesScreenFields;
    static constexpr std::span<const ScreenAction> kActions = kOtherGamesActions;

    explicit OtherGamesScreenState(QObject* parent = nullptr)
        : HostState(kScreenType, fields_, parent) {}

    [[nodiscard]] const OtherGamesScreenFields& fields() const { return fields_; }
    [[nodiscard]] QObject* shownGames() { return &shownGames_; }
    [[nodiscard]] static double pictureGap();
    [[nodiscard]] const QVariantMap& gameTitles() const { return gameTitles_; }

    Q_INVOKABLE [[nodiscard]] static QSizeF pictureSize(double viewHeight);
    Q_INVOKABLE [[nodiscard]] static QString picturePath(const QString& game);

    // Sends "gametapped" with a list holding the game's name exactly as the host wrote it.
    Q_INVOKABLE void tapGame(const QString& game);

private:
    void afterMerge() override;

    OtherGamesScreenFields fields_;
    KeptRowsModel shownGames_;
    QVariantMap gameTitles_;
};

}  // namespace sdkui

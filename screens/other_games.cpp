#include "other_games.h"

#include "core/game_strip.h"
#include "host/text_conversion.h"

namespace sdkui {

void OtherGamesScreenState::afterMerge() {
    QVariantList shown;
    QVariantMap titles;
    for (qsizetype index = 0; index < fields_.games.size(); ++index) {
        const QString& game = fields_.games[index];
        if (game.isEmpty()) {
            continue;
        }
        shown.append(game);
        // A game named twice is called by the title of its first place.
        if (!titles.contains(game)) {
            const QString title = fields_.gametitles.value(index);
            titles.insert(game, title.isEmpty() ? game : title);
        }
    }
    // Before the rows: a tile made for a new game reads its title at once.
    gameTitles_ = titles;
    shownGames_.setValues(shown);
}

double OtherGamesScreenState::pictureGap() {
    return kGamePictureGap;
}

QSizeF OtherGamesScreenState::pictureSize(double viewHeight) {
    const PictureSize size = gamePictureSize(viewHeight);
    return {size.width, size.height};
}

QString OtherGamesScreenState::picturePath(const QString& game) {
    return toQString(gamePicturePath(game.toStdString()));
}

void OtherGamesScreenState::tapGame(const QString& game) {
    invoke(kGameTapped, Value::List{game.toStdString()});
}

}  // namespace sdkui

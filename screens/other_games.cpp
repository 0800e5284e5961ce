#include "other_games.h"

#include "core/game_strip.h"
#include "host/text_conversion.h"

namespace sdkui {

void OtherGamesScreenState::afterMerge() {
    QVariantList shown;
    for (const QString& game : fields_.games) {
        if (!game.isEmpty()) {
            shown.append(game);
        }
    }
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

QString OtherGamesScreenState::titleOf(const QString& game) const {
    const qsizetype index = fields_.games.indexOf(game);
    const QString title = index >= 0 ? fields_.gametitles.value(index) : QString();
    return title.isEmpty() ? game : title;
}

void OtherGamesScreenState::tapGame(const QString& game) {
    invoke(kGameTapped, Value::List{game.toStdString()});
}

}  // namespace sdkui

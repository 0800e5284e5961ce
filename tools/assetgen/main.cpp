// Draws the module's built-in pictures at build time, so that the repository holds no binary
// art: sdkui-assetgen OUTPUT_FOLDER writes OUTPUT_FOLDER/assets/images/*.png.

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

// Draws each picture with QPainter in code, then saves the set as PNG files. Every picture starts
// from this blank canvas, which must be filled because a new QImage holds uninitialised memory.
// The badge, arrow and logo are fixed shapes, while the backdrops come from one landscape painter
// fed by a palette, a size and a seed, and the game cards put an emblem over such a landscape.
// Random numbers come from generators seeded by the caller, so equal arguments give the same
// scenery.
QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The round close badge: a dark translucent disc, a thin light ring and a white cross.
QImage closeBadge() {
    QImage image = canvas(30, 30);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the outline, so the 28 wide disc reaches from 0.25 to 29.75 and its ring
    // just fits the 30 pixel canvas.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(QRectF(1, 1, 28, 28));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(19.5, 19.5));
    p.drawLine(QPointF(19.5, 10.5), QPointF(10.5, 19.5));
    return image;
}

// The small chevron that follows a text link.
QImage miniArrow() {
    QImage image = canvas(8, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath chevron;
    chevron.moveTo(2, 1.5);
    chevron.lineTo(6.5, 6);
    chevron.lineTo(2, 10.5);
    // No brush is set, so the open path is stroked and not filled into a triangle.
    p.drawPath(chevron);
    return image;
}

// The logo of the sample game: an amber shield with a dark crest, wider than tall like most game
// logos, on a transparent ground.
QImage gameLogo() {
    QImage image = canvas(300, 180);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    // The outline mirrors about x = 150: 252 pairs with 48, 228 with 72. A control point moved on
    // one side needs its twin moved too.
    shield.moveTo(150, 8);
    shield.cubicTo(190, 26, 228, 28, 252, 24);
    shield.cubicTo(258, 96, 220, 146, 150, 172);
    shield.cubicTo(80, 146, 42, 96, 48, 24);
    shield.cubicTo(72, 28, 110, 26, 150, 8);
    QLinearGradient gold(0, 8, 0, 172);
    gold.setColorAt(0, QColor(255, 214, 102));
    gold.setColorAt(1, QColor(214, 128, 8));
    p.setPen(QPen(QColor(255, 240, 200), 4));
    p.setBrush(gold);
    p.drawPath(shield);
    // The crest: a peak over a ring, cut from the shield in the night's colour.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 18, 56));
    QPainterPath peak;
    peak.moveTo(96, 118);
    peak.lineTo(132, 58);
    peak.lineTo(150, 84);
    peak.lineTo(168, 62);
    peak.lineTo(204, 118);
    peak.closeSubpath();
    p.drawPath(peak);
    p.setPen(QPen(QColor(24, 18, 56), 7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(150, 122), 52, 16);
    // Wings either side make the mark wider than the shield.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 102));
    // The side's sign mirrors the wing about x = 150, so the tips land at 2 and 298, inside the
    // 300 pixel canvas.
    for (const int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(150 + side * 100, 40);
        wing.cubicTo(150 + side * 140, 30, 150 + side * 146, 70, 150 + side * 148, 96);
        wing.cubicTo(150 + side * 128, 80, 150 + side * 112, 82, 150 + side * 96, 96);
        wing.closeSubpath();
        p.drawPath(wing);
    }
    return image;
}

// Palettes are filled by position, so the order of these fields matters. The glow's own alpha
// counts only at its centre; further out the landscape replaces it.
struct Palette {
    QColor skyTop, skyMiddle, skyBottom, glow, farRidge, nearRidge;
};

// A mountain ridge along the bottom: a seeded random walk, so every build draws the same one.
QPainterPath ridge(int width, int height, double base, double roughness, quint32 seed) {
    QRandomGenerator random(seed);
    QPainterPath path;
    path.moveTo(0, height);
    double y = base;
    // Wide pictures get about 48 steps and narrow ones no step under 8 pixels: 1280 gives 26, 720
    // gives 15.
    const int step = std::max(8, width / 48);
    // Going one step past the width brings the ridge to the right edge even when the step doesn't
    // divide it: with 1280 and 26 the last point is 1300, not 1274.
    for (int x = 0; x <= width + step; x += step) {
        y += (random.generateDouble() - 0.5) * roughness;
        // Smaller y is higher, so peaks may rise 2.5 roughnesses above the base but valleys sink
        // only 1.5 below it. Without the clamp the walk could drift off its band.
        y = std::clamp(y, base - roughness * 2.5, base + roughness * 1.5);
        path.lineTo(x, y);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

// A night sky over dark mountains: the backdrop behind every screen's shade.
QImage landscape(int width, int height, const Palette& colours, quint32 seed) {
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, colours.skyTop);
    sky.setColorAt(0.55, colours.skyMiddle);
    sky.setColorAt(1, colours.skyBottom);
    p.fillRect(image.rect(), sky);

    // Sizing the glow by the shorter side gives portrait and landscape pictures the same radius,
    // 396 for 720 by 1280 either way round.
    const double shortSide = std::min(width, height);
    QRadialGradient glow(QPointF(width * 0.68, height * 0.26), shortSide * 0.55);
    glow.setColorAt(0, colours.glow);
    glow.setColorAt(0.35,
                    QColor(colours.glow.red(), colours.glow.green(), colours.glow.blue(), 60));
    glow.setColorAt(1, Qt::transparent);
    p.fillRect(image.rect(), glow);

    QRandomGenerator random(seed);
    p.setPen(Qt::NoPen);
    // The count follows the area, keeping the density even: 354 stars at 720 by 1280, 51 at 450 by
    // 300.
    const int stars = width * height / 2600;
    for (int i = 0; i < stars; ++i) {
        const double x = random.generateDouble() * width;
        const double y = random.generateDouble() * height * 0.7;
        // Multiplying two random numbers favours small radii within 0.4 to 2.2, so big stars are
        // rare. An extra draw anywhere in this loop would shift all the stars after it.
        const double size = 0.4 + random.generateDouble() * random.generateDouble() * 1.8;
        p.setBrush(QColor(255, 255, 255, 60 + random.bounded(170)));
        p.drawEllipse(QPointF(x, y), size, size);
    }

    QLinearGradient far(0, height * 0.55, 0, height);
    far.setColorAt(0, colours.farRidge);
    far.setColorAt(1, colours.skyBottom);
    p.setBrush(far);
    // Each ridge has its own seed, otherwise both would follow the same walk.
    p.drawPath(ridge(width, height, height * 0.68, height * 0.035, seed + 1));

    QLinearGradient near(0, height * 0.7, 0, height);
    near.setColorAt(0, colours.nearRidge);
    near.setColorAt(1, QColor(2, 2, 6));
    p.setBrush(near);
    p.drawPath(ridge(width, height, height * 0.8, height * 0.04, seed + 2));

    // The radius is 0.6 of the diagonal and a corner lies at 0.5, or 0.83 along the gradient, so
    // corners get an alpha of about 87 rather than the full 150.
    QRadialGradient vignette(QPointF(width / 2.0, height / 2.0), std::hypot(width, height) * 0.6);
    vignette.setColorAt(0.6, Qt::transparent);
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(image.rect(), vignette);
    return image;
}

const Palette kNight{QColor(8, 12, 36),          QColor(24, 18, 56), QColor(5, 6, 14),
                     QColor(120, 140, 255, 150), QColor(22, 20, 48), QColor(10, 9, 22)};
const Palette kEmber{QColor(14, 8, 20),         QColor(58, 22, 24), QColor(8, 4, 6),
                     QColor(252, 175, 23, 130), QColor(40, 16, 20), QColor(14, 6, 8)};

// A game's picture for the other games strip: its own landscape under a round emblem, 3 by 2.
QImage gamePicture(const Palette& colours, quint32 seed, QColor emblem) {
    QImage image = canvas(450, 300);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, 450, 300), 18, 18);
    // The clip keeps the landscape inside the rounded card and leaves the corners transparent.
    p.setClipPath(card);
    p.drawImage(0, 0, landscape(450, 300, colours, seed));
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 200), 4));
    p.setBrush(emblem);
    p.drawEllipse(QPointF(225, 130), 62, 62);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between radius 38 and 16, 36 degrees apart. The first is at 90
        // degrees, and subtracting the sine turns it upwards, to (225, 92).
        const double angle = M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? 38 : 16;
        const QPointF point(225 + r * std::cos(angle), 130 - r * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.drawPath(star);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen's width, so the border isn't cut off at the image's edge.
    p.drawRoundedRect(QRectF(1, 1, 448, 298), 18, 18);
    return image;
}

const Palette kDawn{QColor(40, 70, 140),        QColor(200, 120, 140), QColor(30, 20, 40),
                    QColor(255, 220, 160, 170), QColor(70, 50, 90),    QColor(30, 22, 40)};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sdkui-assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/assets/images"));
    // Saving an image doesn't create folders, so the whole path has to exist first.
    QDir().mkpath(folder.path());
    // All the pictures are drawn before the first is written.
    const std::pair<const char*, QImage> pictures[] = {
        {"close.png", closeBadge()},
        {"miniarrow.png", miniArrow()},
        {"tavrinlogo.png", gameLogo()},
        {"tavrinbg.png", landscape(720, 1280, kNight, 7)},
        {"bg.vertical.png", landscape(720, 1280, kEmber, 11)},
        {"bg.horizontal.png", landscape(1280, 720, kEmber, 13)},
        {"skyrunner.png", gamePicture(kDawn, 21, QColor(40, 140, 220))},
        {"gemquest.png", gamePicture(kNight, 23, QColor(170, 60, 200))},
        {"ruinsofvar.png", gamePicture(kEmber, 25, QColor(210, 110, 30))},
    };
    for (const auto& [name, image] : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        // The format follows from the file name's suffix. The first failure ends the run with 1,
        // leaving the files already written in place.
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// What the module's face costs to lay text out in, beside the platform's default face: the same
// texts (every shipped screen's, and the same kinds of texts in Cyrillic), wrapped to a phone
// screen's text width as a screen lays them out. The faces take turns, a round each, so that both
// meet the same machine. Prints one line of JSON: microseconds per text for each face and script.
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTextLayout>
#include <array>
#include <chrono>
#include <cstdio>

#include "measurement.h"

namespace {

constexpr std::array kRoutes{"/loading",
                             "/notice",
                             "/options",
                             "/legal",
                             "/othergames",
                             "/halvernintro",
                             "/legacyupgraderequest"};

QStringList screenTexts() {
    QStringList texts;
    for (const char* route : kRoutes) {
        const QVariantMap map = bench::scenarioState(route).map;
        for (auto entry = map.begin(); entry != map.end(); ++entry) {
            if (entry->typeId() == QMetaType::QString && bench::isShownText(entry.key())) {
                texts.append(entry->toString());
            }
        }
    }
    return texts;
}

// The kinds of texts the screens show, in a script the face draws itself beside Latin.
QStringList cyrillicTexts() {
    return {
        QStringLiteral("Загрузка"),
        QStringLiteral("Настройки"),
        QStringLiteral("Восстановить покупки"),
        QStringLiteral("Служба поддержки"),
        QStringLiteral("Принять и продолжить"),
        QStringLiteral("Новое обновление уже доступно. Перезапустите игру, чтобы получить новые "
                       "уровни, героев и исправления."),
        QStringLiteral("Продолжая, вы принимаете условия использования и политику "
                       "конфиденциальности. Вы можете отозвать согласие в настройках в любое "
                       "время."),
        QStringLiteral("Адрес электронной почты"),
        QStringLiteral("Отправить запрос"),
    };
}

// A screen's text column on a 375 point wide phone.
constexpr double kTextWidth = 327;

void layOut(const QStringList& texts, const QFont& font) {
    for (const QString& text : texts) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(kTextWidth);
        }
        layout.endLayout();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    QFont moduleFace(bench::registerModuleFace());
    QFont platformFace = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (QFont* font : {&moduleFace, &platformFace}) {
        font->setPixelSize(16);
    }

    const std::array<QStringList, 2> scripts{screenTexts(), cyrillicTexts()};
    const std::array<const QFont*, 2> faces{&moduleFace, &platformFace};
    // [face][script], in nanoseconds; one round of each first, unmeasured, to open both faces.
    std::array<std::array<double, 2>, 2> spent{};
    std::array<int, 2> laidOut{};
    constexpr int kRounds = 300;
    for (int round = -1; round < kRounds; ++round) {
        for (std::size_t script = 0; script < scripts.size(); ++script) {
            for (std::size_t face = 0; face < faces.size(); ++face) {
                const auto start = std::chrono::steady_clock::now();
                layOut(scripts[script], *faces[face]);
                const std::chrono::duration<double, std::nano> took =
                    std::chrono::steady_clock::now() - start;
                spent[face][script] += round < 0 ? 0 : took.count();
            }
            laidOut[script] += round < 0 ? 0 : int(scripts[script].size());
        }
    }
    const auto perText = [&](std::size_t face, std::size_t script) {
        return spent[face][script] / laidOut[script] / 1e3;
    };
    std::printf(
        "{\"platform_face\": \"%s\", \"module_latin_us\": %.3f, \"platform_latin_us\": %.3f, "
        "\"module_cyrillic_us\": %.3f, \"platform_cyrillic_us\": %.3f}\n",
        qPrintable(QFontInfo(platformFace).family()), perText(0, 0), perText(1, 0), perText(0, 1),
        perText(1, 1));
    return 0;
}

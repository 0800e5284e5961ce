#pragma once

// A game's texts in every script family it may ship, as a heading and a line of body text each,
// and a count of the empty boxes a text is drawn with: the module must draw them all with glyphs.

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <algorithm>

namespace sdkui {

struct ScriptSample {
    const char* family;
    const char* heading;
    const char* body;
};

inline constexpr ScriptSample kScriptSamples[] = {
    {"latin-greek-cyrillic", "Welcome, Καλώς ήρθατε", "Добро пожаловать! Ça va très bien."},
    {"arabic", "مرحبا بك في اللعبة", "الموسم الجديد بدأ اليوم، العب الآن."},
    {"hebrew", "ברוכים הבאים למשחק", "העונה החדשה התחילה היום, שחקו עכשיו."},
    {"devanagari", "खेल में आपका स्वागत है", "नया सीज़न आज शुरू हुआ, अभी खेलें।"},
    {"thai", "ยินดีต้อนรับสู่เกม", "ฤดูกาลใหม่เริ่มแล้ววันนี้ เล่นเลย"},
    {"hangul", "게임에 오신 것을 환영합니다", "새 시즌이 오늘 시작되었습니다. 지금 플레이하세요."},
    {"cjk", "欢迎来到游戏", "新しいシーズンが始まりました。歡迎回來！"},
    {"emoji", "Level up 🎮🏆", "New season ✨🐉🔥 play now 👍🏽"},
};

// The glyphs a text is drawn with in a font and the fallbacks behind it: glyph 0 is the empty
// box a font draws for a character it does not have.
[[nodiscard]] inline int boxesIn(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    int boxes = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const auto glyphs = run.glyphIndexes();
        boxes += int(std::count(glyphs.begin(), glyphs.end(), quint32(0)));
    }
    return boxes;
}

}  // namespace sdkui

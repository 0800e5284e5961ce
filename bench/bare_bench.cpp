// The bare window's side of the comparison (see measurement.h): bare/BarePage.qml in a plain
// QQuickWindow, without the module.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QVariantAnimation>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "measurement.h"

namespace {

// Keeps at most two pages in play: bottom_, made by start, and top_, the options page that fades
// in over it. start has to come first, because the other calls use bottom_ and map_ unchecked, and
// fade(false) needs the top_ that fade(true) made.
class BareSubject : public bench::Subject {
public:
    explicit BareSubject(QString family)
        : family_(std::move(family)),
          component_(&engine_, QUrl(QStringLiteral("qrc:/bench/BarePage.qml"))) {
        window_.resize(375, 812);
        window_.setColor(Qt::black);
        fade_.setDuration(300);
        // One value drives both pages: at 0.25 the top page has opacity 0.25 and the bottom one
        // 0.75.
        QObject::connect(&fade_, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
            top_->setOpacity(value.toDouble());
            bottom_->setOpacity(1 - value.toDouble());
        });
        QObject::connect(&fade_, &QVariantAnimation::finished, [this] {
            // finished comes after a fade in either direction, and the opacity tells which: a fade
            // out ends on exactly 0, and only then is the page deleted.
            if (top_->opacity() == 0) {
                delete top_;
                top_ = nullptr;
            }
        });
    }

    QQuickWindow& window() override { return window_; }

    void start(const std::string& route) override {
        map_ = bench::scenarioState(route).map;
        bottom_ = createPage(route, map_);
        window_.show();
    }

    void applyState(int round) override {
        // Each round changes the map that start stored, so changes do not pile up. Only the texts
        // are sent; the heading and link flags stay as given at creation, so the changed map must
        // keep the same shown keys for the three lists to line up.
        QMetaObject::invokeMethod(
            bottom_, "setTexts",
            Q_ARG(QVariant, textsOf(bench::withChangedTexts(map_, round)).texts));
    }

    void fade(bool in) override {
        if (in) {
            // Made before the animation is touched, because the valueChanged handler uses top_
            // without a check.
            top_ = createPage("/options", bench::scenarioState("/options").map);
            top_->setOpacity(0);
        }
        // A fade cut short emits no finished, so its page is not deleted here. The new fade starts
        // from its own 0 or 1, wherever the old one stood.
        fade_.stop();
        fade_.setStartValue(in ? 0.0 : 1.0);
        fade_.setEndValue(in ? 1.0 : 0.0);
        fade_.start();
    }

    void pageTo(int index) override {
        // invokeMethod matches argument types, and untyped QML functions take QVariant, so the int
        // is wrapped.
        QMetaObject::invokeMethod(bottom_, "pageTo", Q_ARG(QVariant, index));
    }

private:
    // The keys whose texts the module shows with tappable links.
    static bool isLinked(const QString& key) {
        return key == QLatin1String("footer") || key == QLatin1String("policy") ||
               key == QLatin1String("receiptdescription");
    }

    // A screen's heading, drawn large and bold on the module's screens (a slide's own on each).
    static bool isHeading(const QString& key) {
        // The anchors matter: heading and slide2heading match, subheading and slide2subheading do
        // not.
        static const QRegularExpression heading(QStringLiteral("^(slide\\d+)?heading$"));
        return heading.match(key).hasMatch();
    }

    // The shown texts, the headings first as on the module's screens, the linked ones as rich
    // text with an anchor; and which are headings and which linked.
    struct Texts {
        QVariantList texts;
        QVariantList headings;
        QVariantList linked;
    };

    static Texts textsOf(const QVariantMap& map) {
        Texts shown;
        // Goes over the map twice, headings first and then the rest, each in the map's key order.
        // If all are shown, body, heading and subheading come out as heading, body, subheading.
        // The three lists grow together, so one index means the same text in each.
        for (const bool headings : {true, false}) {
            for (auto entry = map.begin(); entry != map.end(); ++entry) {
                if (entry->typeId() != QMetaType::QString || !bench::isShownText(entry.key()) ||
                    isHeading(entry.key()) != headings) {
                    continue;
                }
                const bool linked = isLinked(entry.key());
                // Only linked texts become rich text, so only they are escaped; a "<" in one would
                // otherwise be read as markup.
                shown.texts.append(linked ? QStringLiteral("%1 <a href=\"more\">more</a>")
                                                .arg(entry->toString().toHtmlEscaped())
                                          : *entry);
                shown.headings.append(headings);
                shown.linked.append(linked);
            }
        }
        return shown;
    }

    // Where the module's screen places its content: the notice at the bottom, the screens of a
    // single message or choice in the middle, the long ones from the top.
    static Qt::Alignment placementOf(const std::string& route) {
        if (route == "/notice") {
            return Qt::AlignBottom;
        }
        if (route == "/options" || route == "/legal") {
            return Qt::AlignTop;
        }
        return Qt::AlignVCenter;
    }

    // Derives the page's contents from the names of the state's keys, in one pass, and returns a
    // page sized to the window.
    QQuickItem* createPage(const std::string& route, const QVariantMap& map) {
        // Matches whole keys with a single digit: button1 counts as a button, button12 and
        // buttontext do not.
        static const QRegularExpression button(QStringLiteral("^(button\\d|signin|submit|next)$"));
        int buttons = 0;
        int fields = 0;
        bool textArea = false;
        QString background = QStringLiteral("assets/images/tavrinbg.png");
        QVariantList pictures;
        QVariantList stripPictures;
        QVariantList pageBackgrounds;
        const auto picture = [](const QString& path) {
            return QUrl::fromLocalFile(QStringLiteral(SDKUI_ASSET_DIR "/") + path);
        };
        for (auto entry = map.begin(); entry != map.end(); ++entry) {
            buttons += button.match(entry.key()).hasMatch() ? 1 : 0;
            // A field for each placeholder; the form's details take several lines.
            if (entry.key() == QLatin1String("detailsplaceholder")) {
                textArea = true;
            } else if (entry.key().endsWith(QLatin1String("placeholder"))) {
                ++fields;
            }
            if (entry.key().endsWith(QLatin1String("logo"))) {
                pictures.append(picture(entry->toString()));
            }
            if (entry.key() == QLatin1String("games")) {
                // A comma-separated list: "a,b" adds a.png and b.png.
                for (const QString& game : entry->toString().split(u',')) {
                    stripPictures.append(picture(QStringLiteral("assets/images/%1.png").arg(game)));
                }
            }
            if (entry.key() == QLatin1String("dismissable") && entry->toBool()) {
                pictures.append(picture(QStringLiteral("assets/images/close.png")));
            }
            if (entry.key().startsWith(QLatin1String("slide")) &&
                entry.key().endsWith(QLatin1String("background"))) {
                // The window is taller than wide, so bg.[orientation].png becomes bg.vertical.png.
                // toString() returns a copy, so the state keeps its placeholder.
                pageBackgrounds.append(picture(entry->toString().replace(
                    QStringLiteral("[orientation]"), QStringLiteral("vertical"))));
            }
            // Slide backgrounds end this way too, so they also land here, and the last in key
            // order wins: after slide1background and slide2background, the page has the second
            // one's picture.
            if (entry.key().endsWith(QLatin1String("background"))) {
                background = entry->toString().replace(QStringLiteral("[orientation]"),
                                                       QStringLiteral("vertical"));
            }
        }
        const Texts texts = textsOf(map);
        const QVariantMap properties{
            {QStringLiteral("background"), picture(background)},
            {QStringLiteral("pictures"), pictures},
            {QStringLiteral("stripPictures"), stripPictures},
            {QStringLiteral("pageBackgrounds"), pageBackgrounds},
            {QStringLiteral("texts"), texts.texts},
            {QStringLiteral("headings"), texts.headings},
            {QStringLiteral("linked"), texts.linked},
            {QStringLiteral("buttons"), buttons},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("textArea"), textArea},
            {QStringLiteral("spinner"), route == "/loading"},
            {QStringLiteral("pages"), route == "/halvernintro" ? 3 : 0},
            {QStringLiteral("placement"), static_cast<int>(placementOf(route))},
            {QStringLiteral("family"), family_},
        };
        auto* page = qobject_cast<QQuickItem*>(component_.createWithInitialProperties(properties));
        // Without its page a measurement would mean nothing, so the whole run ends with the
        // component's errors.
        if (page == nullptr) {
            std::fprintf(stderr, "%s\n", qPrintable(component_.errorString()));
            std::exit(1);
        }
        // An item is drawn only below the window's content item. The size is copied once here and
        // does not follow later resizes.
        page->setParentItem(window_.contentItem());
        page->setSize(window_.size());
        return page;
    }

    QString family_;
    QQuickWindow window_;
    // Declared before component_, which is constructed with its address and has to be destroyed
    // first.
    QQmlEngine engine_;
    QQmlComponent component_;
    QQuickItem* bottom_ = nullptr;
    QQuickItem* top_ = nullptr;
    QVariantAnimation fade_;
    QVariantMap map_;
};

}  // namespace

// Usage: bare_bench [--platform-face] MEASUREMENT...; with --platform-face the texts are drawn in
// the platform's default face instead of the module's.
int main(int argc, char** argv) {
    const bool platformFace = argc > 1 && std::strcmp(argv[1], "--platform-face") == 0;
    if (platformFace) {
        // Closes the gap the option leaves, with the null that ends argv: from {bare_bench,
        // --platform-face, X, null} and argc 3 to {bare_bench, X, null} and argc 2. Copying
        // forwards suits the overlap, as the target lies before the source.
        std::copy(argv + 2, argv + argc + 1, argv + 1);
        --argc;
    }
    // No application exists in this main, so the window and the font lookups wait in a callback
    // for run to call.
    return bench::run(argc, argv, [platformFace]() -> std::unique_ptr<bench::Subject> {
        return std::make_unique<BareSubject>(platformFace ? QGuiApplication::font().family()
                                                          : bench::registerModuleFace());
    });
}

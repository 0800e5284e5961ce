#pragma once

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QQmlComponent;
class QVariantAnimation;

namespace sdkui {

// The stack of full-screen pages. Each page fades in over the one below it when added and fades
// out again before it is destroyed; a page that is fully covered is not drawn but stays alive.
// Navigation that arrives while a page is being made (its screen asks the host for its first
// state, and the host may answer by navigating) waits until that page is complete.
class PageStack : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged FINAL)

public:
    explicit PageStack(QQuickItem* parent = nullptr);
    ~PageStack() override;

    // Builds the page for a route name (the "unknown route" page for any name not in the table).
    // Without fade it appears at once, fully opaque.
    void push(std::string_view route, bool fade);
    // Starts removing the top page that is not already being removed. A page that has not begun to
    // show yet goes at once, so that pushes and pops without a frame between them keep no page.
    void pop();

    // Loads every screen's view on Qt's loader thread, one view at a time, so that its first push
    // finds it compiled; the GUI thread only takes in each finished view, in a turn of its own.
    // onLoaded is called from the event loop once all are in. A push meanwhile finishes loading
    // its view at once.
    void loadAllViews(std::function<void()> onLoaded);

    // The page stack shown in a window, or nullptr.
    [[nodiscard]] static const PageStack* in(const QQuickWindow& window);
    // The name a reader gives the window, from what the player sees on the page on top: a busy
    // view's text (a loading status, a busy overlay's words), else its first heading, else its
    // first text.
    [[nodiscard]] QString topPageName() const;
    // Names every window of the module for readers after its page stack's top page.
    static void nameWindowsForReaders();

    // Pages on the stack, the leaving ones included.
    [[nodiscard]] int depth() const { return static_cast<int>(pages_.size()); }
    [[nodiscard]] QQuickItem* page(int index) const;
    [[nodiscard]] double entryProgress(int index) const;

signals:
    void depthChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Page {
        QPointer<QQuickItem> item;
        double progress = 0;
        bool leaving = false;
        std::unique_ptr<QVariantAnimation> fade;
        // The control that had the focus when a page was pushed over this one: it gets it back
        // when this page is on top again.
        QPointer<QQuickItem> focused;
        // Pushed while the player moved with keys: its first control takes the focus once it is
        // in.
        bool takesFocus = false;
    };

    // A push (with its route) or a pop that waits for the page being made.
    struct Navigation {
        std::optional<std::string> route;
        bool fade = false;
    };

    QQmlComponent* componentFor(const QUrl& url);
    void loadViews(std::deque<QUrl> urls, std::function<void()> onLoaded);
    void build(std::string_view route, bool fade);
    void removeTop();
    void focusFirstControl(QQuickItem* page);
    // Gives the page on top back the control that had the focus before a page covered it.
    void refocusTop();
    void runWaitingNavigation();
    void animate(Page& page, double to);
    void updateOpacities();
    void destroyLeft();
    // Lets the script engine free what the destroyed pages held, once the current work is done.
    void collectGarbageSoon();

    std::vector<std::unique_ptr<Page>> pages_;
    QHash<QUrl, QQmlComponent*> components_;
    bool building_ = false;
    bool collectionPending_ = false;
    std::deque<Navigation> waiting_;
};

}  // namespace sdkui

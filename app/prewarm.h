#pragma once

#include <QObject>
#include <functional>
#include <future>
#include <memory>
#include <vector>

class QQmlEngine;
class QQuickItem;

namespace sdkui {

class PageStack;

// Pays ahead, during the game's loading and in short turns of its loop, for what the first screen
// would pay in its first frame: every screen's view compiled (on Qt's loader thread), the faces
// warmed (on a thread of their own, then one weight a turn for the GUI thread's own caches), and
// the built-in backgrounds decoded (on Qt's loader thread). Each step starts when the one before
// says it is done; nothing polls.
class Prewarm : public QObject {
    Q_OBJECT

public:
    // fonts is the registration of the embedded faces; the backgrounds are decoded in shell.
    Prewarm(PageStack& pages, QQmlEngine& engine, QQuickItem& shell,
            std::shared_future<void> fonts);
    // Waits for the faces warmed in the background: the application may end right after.
    ~Prewarm() override;
    Prewarm(const Prewarm&) = delete;
    Prewarm& operator=(const Prewarm&) = delete;

    // Runs every step (again for a later call, where what is done is quick) and then calls
    // onReady from the event loop.
    void start(std::function<void()> onReady);
    // Gives up the decoded backgrounds once a page is made: its pictures hold their own
    // references.
    void releaseBackgrounds();

private slots:
    void runAfterBackgrounds();

private:
    using Then = std::function<void()>;

    void afterFacesWarmedInBackground(Then then);
    void warmUpFaces(std::size_t index, Then then);
    void decodeBuiltInBackgrounds(Then then);

    PageStack& pages_;
    QQmlEngine& engine_;
    QQuickItem& shell_;
    std::shared_future<void> fonts_;
    std::shared_future<void> facesWarmedInBackground_;
    bool facesWarm_ = false;
    std::vector<Then> afterFaces_;
    std::unique_ptr<QQuickItem> builtInBackgrounds_;
    std::vector<Then> afterBackgrounds_;
};

}  // namespace sdkui

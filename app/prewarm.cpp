#include "prewarm.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTimer>

#include "module_face.h"
#include "page_stack.h"

namespace sdkui {

namespace {

void runAll(std::vector<std::function<void()>>& waiting) {
    for (const auto& then : std::exchange(waiting, {})) {
        then();
    }
}

}  // namespace

Prewarm::Prewarm(PageStack& pages, QQmlEngine& engine, QQuickItem& shell,
                 std::shared_future<void> fonts)
    : pages_(pages), engine_(engine), shell_(shell), fonts_(std::move(fonts)) {}

Prewarm::~Prewarm() {
    if (facesWarmedInBackground_.valid()) {
        facesWarmedInBackground_.wait();
    }
}

void Prewarm::start(std::function<void()> onReady) {
    // The last step ends inside a picture's signal, whose picture a page pushed from onReady
    // would free: the game hears of it in a turn of the loop of its own, where it may call the
    // module back (push, pop, destroy) with nothing of the prewarm's on the stack.
    Then deliver = [prewarm = QPointer<Prewarm>(this), onReady = std::move(onReady)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [prewarm, onReady] {
                if (prewarm) {
                    onReady();
                }
            },
            Qt::QueuedConnection);
    };
    pages_.loadAllViews([this, deliver = std::move(deliver)] {
        afterFacesWarmedInBackground([this, deliver] {
            warmUpFaces(0, [this, deliver] { decodeBuiltInBackgrounds(deliver); });
        });
    });
}

void Prewarm::releaseBackgrounds() {
    builtInBackgrounds_.reset();
}

void Prewarm::afterFacesWarmedInBackground(Then then) {
    if (facesWarm_) {
        then();
        return;
    }
    afterFaces_.push_back(std::move(then));
    if (facesWarmedInBackground_.valid()) {
        return;
    }
    // The warm-up thread posts its end to the event loop, where this prewarm may be gone.
    facesWarmedInBackground_ = warmUpFacesInBackground(fonts_, [prewarm = QPointer<Prewarm>(this)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [prewarm] {
                if (prewarm) {
                    prewarm->facesWarm_ = true;
                    runAll(prewarm->afterFaces_);
                }
            },
            Qt::QueuedConnection);
    });
}

void Prewarm::warmUpFaces(std::size_t index, Then then) {
    if (index == kEmbeddedFaces.size()) {
        then();
        return;
    }
    warmUpFace(kEmbeddedFaces.at(index));
    QTimer::singleShot(0, this,
                       [this, index, then = std::move(then)] { warmUpFaces(index + 1, then); });
}

void Prewarm::decodeBuiltInBackgrounds(Then then) {
    if (!builtInBackgrounds_ && pages_.depth() == 0) {
        QQmlComponent component(&engine_,
                                QUrl(QStringLiteral("qrc:/Sdkui/app/BuiltInBackgrounds.qml")));
        builtInBackgrounds_.reset(qobject_cast<QQuickItem*>(component.create()));
        if (builtInBackgrounds_) {
            // In the window, so that the pictures are decoded at its pixel ratio.
            builtInBackgrounds_->setParentItem(&shell_);
            // Qt's loader thread decodes them and says so.
            QQmlProperty(builtInBackgrounds_.get(), QStringLiteral("decoded"))
                .connectNotifySignal(this, SLOT(runAfterBackgrounds()));
        }
    }
    afterBackgrounds_.push_back(std::move(then));
    runAfterBackgrounds();
}

void Prewarm::runAfterBackgrounds() {
    if (!builtInBackgrounds_ || builtInBackgrounds_->property("decoded").toBool()) {
        runAll(afterBackgrounds_);
    }
}

}  // namespace sdkui

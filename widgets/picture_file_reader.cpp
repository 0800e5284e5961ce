/*
 * Decodes picture files on a worker thread and hands each result to the receiver's event loop.
 * Caller and worker meet in one mutex-guarded block: read() fills its single slot, the worker
 * empties it, decodes without holding the lock and posts the outcome as a queued call. Both sides
 * own the block through a shared_ptr, so it outlives whichever of them ends first.
 */
#include "picture_file_reader.h"

#include <QFile>
#include <QImageReader>
#include <QObject>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "regular_file.h"

namespace sdkui {

namespace {

struct Outcome {
    QImage picture;
    QString failure;
};

Outcome refused(const QString& why) {
    return {QImage(), why};
}

Outcome readPicture(const QString& path, QSize box) {
    QFile file;
    QString failure;
    if (!openRegularFile(path, file, failure)) {
        return refused(failure);
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Widened before multiplying: 50000 x 50000 is 2,500,000,000, which overflows a 32-bit int.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPictureFilePixels) {
        return refused(QStringLiteral("it declares %1 x %2 pixels, more than the %3 decoded")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(kMaxPictureFilePixels));
    }
    // A 4000 x 3000 picture with a 1000 x 1000 box is decoded at 1000 x 750.
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height())) {
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        return refused(reader.errorString());
    }
    return {std::move(picture), QString()};
}

}  // namespace

struct PictureFileReader::Shared {
    struct Request {
        QString path;
        quint64 number = 0;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> next;
    bool stopped = false;
    // Set in the constructor, before the worker exists, and not written afterwards, so box is read
    // without the lock.
    QObject* receiver = nullptr;
    QSize box;
    Done done;

    void run() {
        for (;;) {
            Request request;
            {
                std::unique_lock lock(mutex);
                // The predicate covers spurious wakeups and a notification sent before this wait
                // began.
                wake.wait(lock, [this] { return stopped || next.has_value(); });
                if (stopped) {
                    return;
                }
                // Emptying the slot lets a filled one mean, after decoding, that a newer request
                // has come.
                request = *std::exchange(next, std::nullopt);
            }
            Outcome outcome = readPicture(request.path, box);
            // Held until the call is posted, so nothing more is posted once the destructor has set
            // stopped. The receiver must live until then.
            const std::lock_guard lock(mutex);
            if (stopped) {
                return;
            }
            if (next) {
                continue;  // a newer path came meanwhile: this picture is not wanted any more
            }
            QMetaObject::invokeMethod(
                receiver,
                [done = done, number = request.number, outcome = std::move(outcome)] {
                    done(number, outcome.picture, outcome.failure);
                },
                Qt::QueuedConnection);
        }
    }
};

PictureFileReader::PictureFileReader(QObject& receiver, QSize box, Done done)
    : shared_(std::make_shared<Shared>()) {
    shared_->receiver = &receiver;
    shared_->box = box;
    shared_->done = std::move(done);
}

PictureFileReader::~PictureFileReader() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->stopped = true;
    }
    shared_->wake.notify_one();
}

void PictureFileReader::read(const QString& path, quint64 request) {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->next = Shared::Request{path, request};
    }
    // started_ has no lock, so calls to read() must not overlap.
    if (!started_) {
        // Detached: neither the module's destruction nor the process's exit waits for a read.
        std::thread([shared = shared_] { shared->run(); }).detach();
        started_ = true;
    }
    shared_->wake.notify_one();
}

// A read already under way goes on and still reports its result.
void PictureFileReader::cancel() {
    const std::lock_guard lock(shared_->mutex);
    shared_->next.reset();
}

}  // namespace sdkui

#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QObject;

namespace sdkui {

// The largest picture, in pixels as its file declares them, that is decoded at all (a 48
// megapixel camera photo fits). Larger ones are refused before any pixel is read.
inline constexpr qint64 kMaxPictureFilePixels = qint64(64) * 1024 * 1024;

// Reads picture files that the host names, on a thread of its own, scaled down to fit a box
// (never enlarged). Only regular files are opened, so a pipe or a device can never block it.
// One read at a time: a request made while another waits replaces it, so a host that changes
// the path many times costs one read in progress and the newest one. Destroying the reader never
// waits for a read; a read still running then finishes alone and reports nothing.
class PictureFileReader {
public:
    // Runs on the receiver's thread with the request number given to read(), the picture, and
    // why there is none when it is null.
    using Done =
        std::function<void(quint64 request, const QImage& picture, const QString& failure)>;

    PictureFileReader(QObject& receiver, QSize box, Done done);
    ~PictureFileReader();
    PictureFileReader(const PictureFileReader&) = delete;
    PictureFileReader& operator=(const PictureFileReader&) = delete;

    void read(const QString& path, quint64 request);
    // Drops the request that waits, if any.
    void cancel();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    bool started_ = false;
};

}  // namespace sdkui

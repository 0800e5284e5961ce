/*
 * Opens a file for reading once it is known to be a regular one, and turns each refusal into a
 * message for the caller.
 */
#include "regular_file.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#else
#include <QFileInfo>
#endif

namespace sdkui {

bool openRegularFile(const QString& path, QFile& file, QString& failure) {
#ifdef Q_OS_UNIX
    // O_CLOEXEC keeps the descriptor from leaking into programs the process executes.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        failure = QStringLiteral("not a regular file");
        return false;
    }
    // With AutoCloseHandle, file closes the descriptor after a successful open; the failure paths
    // up to here close it themselves.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        failure = file.errorString();
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile()) {
        failure = QStringLiteral("not a regular file");
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = file.errorString();
        return false;
    }
    return true;
#endif
}

}  // namespace sdkui

#pragma once

#include <QFile>
#include <QString>

namespace sdkui {

// Opens path for reading only when it is a regular file: a pipe, a device or a folder (or a link
// to one) is refused with the reason in failure. On POSIX the check is made on the open file
// itself, and the open cannot block on a pipe.
bool openRegularFile(const QString& path, QFile& file, QString& failure);

}  // namespace sdkui

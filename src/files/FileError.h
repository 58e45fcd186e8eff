#pragma once

#include "files/Result.h"

#include <QString>

namespace hb {

// Plain words for a failure on a file: the file, as the official knows it, and why.
Error fileError(const QString &path, const QString &reason);

// Plain words for an errno value met while working on path.
QString reasonForErrno(int err, const QString &path);

} // namespace hb

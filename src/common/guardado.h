#pragma once
// Writing a whole file without ever leaving a half-written one in its place.

#include <QIODevice>
#include <QString>
#include <functional>

namespace qv {

// Writes `path` through a new file beside it: `escribir` fills the device, and
// the new file replaces the old one only when it returned true and every byte,
// the final flush included, reached the disk; the folder is then synced so that
// the rename survives a power cut. On any failure the old file stays as it was
// and the result is false.
bool guardarSeguro(const QString& path, const std::function<bool(QIODevice&)>& escribir);

}  // namespace qv

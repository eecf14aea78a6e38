#pragma once
// The single-byte Windows-1252 code page of the case files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qv {

QString fromCp1252(QByteArrayView bytes);

// Characters the code page lacks are written as "?".
QByteArray toCp1252(QStringView text);

}  // namespace qv

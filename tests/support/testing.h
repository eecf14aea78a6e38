#pragma once
// Helpers shared by the tests: temporary folders, small databases made from text,
// and a message recorder.

#include "app/avisos.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qvtest {

// Writes `content` (UTF-8) to `path`, creating folders as needed.
void writeFile(const QString& path, const QByteArray& content);

// Builds a database in `dir` from the given tables as CSV text (table name ->
// text with header row); tables not given are created empty. Returns its path.
QString makeDatabase(const QString& dir, const QMap<QString, QString>& tables);

// The tables every valid database needs to start: CONTROL, EstimaLineal, IPC92.
QMap<QString, QString> minimalTables();

class RecordingAvisos : public qv::Avisos {
public:
    void mensaje(const QString& texto) override { mensajes << texto; }
    QStringList mensajes;
};

}  // namespace qvtest

/*
 * Shared test helpers. writeFile creates missing folders and replaces the file. makeDatabase
 * writes each table as a CSV file under dir/csv and hands that folder to the program's database
 * builder, which produces a database file in dir. minimalTables supplies the three tables the
 * header says every database needs, each with one data row.
 */
#include "support/testing.h"

#include "refdata/builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace qvtest {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncate makes the file hold exactly content even when it replaces a longer file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(content);
}

QString makeDatabase(const QString& dir, const QMap<QString, QString>& tables)
{
    const QString csvDir = dir + QStringLiteral("/csv");
    // Clearing the folder first stops tables written by an earlier call in the same dir from
    // ending up in the new database.
    QDir(csvDir).removeRecursively();
    for (auto it = tables.begin(); it != tables.end(); ++it)
        writeFile(csvDir + QLatin1Char('/') + it.key() + QStringLiteral(".csv"), it.value().toUtf8());
    const QString path = dir + QStringLiteral("/Quorvan.ABS");
    // An empty string means the build succeeded.
    const QString error = qv::refdata::buildDatabase(csvDir, path);
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
    return path;
}

QMap<QString, QString> minimalTables()
{
    return {
        {QStringLiteral("CONTROL"), QStringLiteral("VERSIONDB,VERMINPROG,TIPO\ntest-1,7.0.00,QRV\n")},
        {QStringLiteral("EstimaLineal"),
         QStringLiteral("EstIPC,EstMinCot,EstTopeCot,EstTopePension,EstMinPension,Actualizar\n"
                        "2,3,4,5,6,false\n")},
        {QStringLiteral("IPC92"),
         QStringLiteral("ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES\n"
                        "2001,1,2,3,4,5,6,7,8,9,10,11,12\n")},
    };
}

}  // namespace qvtest

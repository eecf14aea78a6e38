// quorvan-golden CARPETA: records the golden corpus in CARPETA — every entry in
// full under CARPETA/salida/ (to compare two builds with diff -r) and the digests
// in CARPETA/corpus.sha256 (which tests/golden/corpus.sha256 holds).
#include "golden/corpus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "uso: quorvan-golden CARPETA\n";
        return 2;
    }
    const QDir dir(args[1]);
    QString error;
    const QMap<QString, QByteArray> e =
        qvgolden::RegistrarCorpus({QStringLiteral(QV_CALC_EXE), QStringLiteral(QV_MKDB_EXE),
                                   QStringLiteral(QV_GOLDEN_REFDATA)},
                                  dir.absolutePath(), error);
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    for (auto it = e.cbegin(); it != e.cend(); ++it) {
        const QString path = dir.filePath(QStringLiteral("salida/") + it.key() + QStringLiteral(".txt"));
        dir.mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size()) {
            err << "no se puede escribir " << path << '\n';
            return 1;
        }
    }
    QFile r(dir.filePath(QStringLiteral("corpus.sha256")));
    if (!r.open(QIODevice::WriteOnly) || r.write(qvgolden::Resumen(e)) < 0) {
        err << "no se puede escribir " << r.fileName() << '\n';
        return 1;
    }
    return 0;
}

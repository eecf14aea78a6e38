/*
 * Builds a golden corpus of program outputs and turns it into a hash summary that can be stored
 * and compared later. RegistrarCorpus creates a database with the mkdb program and writes the
 * generated cases into the folder. It then runs the calculator over them in several modes and
 * collects each output, normalized, under keys prefixed "json/", "pdf/", "comparar/" or
 * "carencia/". Resumen reduces such a map to one line per key with a SHA-256 hex digest, and
 * LeerResumen parses those lines back into a map.
 */
#include "golden/corpus.h"

#include "golden/generador.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace qvgolden {

namespace {

// Waits with no time limit, and closes stdin so a program waiting for input ends. The result is
// stdout, an "[exit N]" line, then stderr. It fails only when the program cannot start: a nonzero
// exit code is recorded in the output, not reported as an error.
bool ejecutar(const QString& programa, const QStringList& args, QByteArray& salida, QString& error)
{
    QProcess p;
    p.setProgram(programa);
    p.setArguments(args);
    p.start();
    if (!p.waitForStarted(-1)) {
        error = QStringLiteral("no se puede ejecutar ") + programa;
        return false;
    }
    p.closeWriteChannel();
    p.waitForFinished(-1);
    salida = p.readAllStandardOutput();
    salida += "\n[exit " + QByteArray::number(p.exitCode()) + "]\n";
    // Qt's own notes about the environment are not the program's answer.
    for (const QByteArray& l : p.readAllStandardError().split('\n')) {
        if (!l.startsWith("QStandardPaths:"))
            salida += l + '\n';
    }
    return true;
}

// What changes without the code changing: the run's folder, today's date and the
// program's version in the report's footer.
QByteArray normalizar(QByteArray t, const QString& carpeta)
{
    // The folder path is replaced first, so a date inside the path cannot split it.
    t.replace(QDir(carpeta).absolutePath().toUtf8(), "<carpeta>");
    const QDate hoy = QDate::currentDate();
    // For 10 March 2024 the forms are "10/03/2024", "10/3/2024" and "10/03/24". The full-year
    // forms go first so the short form never replaces only part of a full date.
    for (const QString& f : {hoy.toString(QStringLiteral("dd/MM/yyyy")), hoy.toString(QStringLiteral("d/M/yyyy")),
                             hoy.toString(QStringLiteral("dd/MM/yy"))})
        t.replace(f.toUtf8(), "<hoy>");
    // Replaces the version token and the next whitespace-separated word after it.
    static const QRegularExpression version(QStringLiteral("Quorvan v\\.\\S+\\s+\\S+"));
    return QString::fromUtf8(t).replace(version, QStringLiteral("Quorvan v.<versión>")).toUtf8();
}

}  // namespace

QMap<QString, QByteArray> RegistrarCorpus(const Programas& p, const QString& carpeta, QString& error)
{
    QMap<QString, QByteArray> e;
    const QDir dir(carpeta);
    dir.mkpath(QStringLiteral("casos"));
    dir.mkpath(QStringLiteral("pdf"));
    const QString db = dir.filePath(QStringLiteral("Quorvan.ABS"));
    QByteArray salida;
    // A start failure returns an empty map with the message in error. The mkdb output is not kept,
    // because salida is overwritten by the next run.
    if (!ejecutar(p.mkdb, {p.refdata, db}, salida, error))
        return {};

    // A fixed count and seed give the same case bytes on every run, which is what makes the hashes
    // comparable.
    const std::vector<CasoGenerado> casos = GenerarCorpus(kCasosCorpus, kSemillaCorpus);
    for (const CasoGenerado& c : casos) {
        QFile f(dir.filePath(QStringLiteral("casos/") + c.nombre));
        if (!f.open(QIODevice::WriteOnly) || f.write(c.bytes) != c.bytes.size()) {
            error = QStringLiteral("no se puede escribir ") + f.fileName();
            return {};
        }
    }

    // One line per case, in name order, as the corpus is numbered.
    if (!ejecutar(p.calc, {QStringLiteral("--db"), db, QStringLiteral("--json"), QStringLiteral("--all"),
                           dir.filePath(QStringLiteral("casos"))},
                  salida, error))
        return {};
    // Line i is taken to be case i, so the generated names must sort in generation order. value()
    // gives an empty line when the output is short, and everything after the case lines goes to
    // "json/final".
    const QList<QByteArray> lineas = salida.split('\n');
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const QString nombre = QFileInfo(casos[i].nombre).completeBaseName();
        e.insert(QStringLiteral("json/") + nombre, normalizar(lineas.value(qsizetype(i)), carpeta));
    }
    e.insert(QStringLiteral("json/final"), normalizar(lineas.mid(qsizetype(casos.size())).join('\n'), carpeta));

    // Samples every kCadaInforme-th case, starting at index kCadaInforme-1; with a step of 10 that
    // is indices 9, 19, 29 and so on.
    for (std::size_t i = kCadaInforme - 1; i < casos.size(); i += kCadaInforme) {
        const QString nombre = QFileInfo(casos[i].nombre).completeBaseName();
        const QString pdf = dir.filePath(QStringLiteral("pdf/") + nombre + QStringLiteral(".pdf"));
        QByteArray calculo, texto;
        if (!ejecutar(p.calc, {QStringLiteral("--db"), db, QStringLiteral("--pdf"), pdf,
                               dir.filePath(QStringLiteral("casos/") + casos[i].nombre)},
                      calculo, error))
            return {};
        // pdftotext runs only if the calculator wrote the PDF. Otherwise the entry holds the
        // calculator output and the separator with empty text.
        if (QFile::exists(pdf) && !ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                                            texto, error))
            return {};
        e.insert(QStringLiteral("pdf/") + nombre, normalizar(calculo + "\n--\n" + texto, carpeta));
    }

    // The side calculators: the month comparison of a sample of the cases, and
    // the qualifying period of generated period lists.
    for (std::size_t i = kCadaComparacion - 1; i < casos.size(); i += kCadaComparacion) {
        const QString nombre = QFileInfo(casos[i].nombre).completeBaseName();
        if (!ejecutar(p.calc, {QStringLiteral("--db"), db, QStringLiteral("comparar"),
                               dir.filePath(QStringLiteral("casos/") + casos[i].nombre)},
                      salida, error))
            return {};
        e.insert(QStringLiteral("comparar/") + nombre, normalizar(salida, carpeta));
    }
    dir.mkpath(QStringLiteral("periodos"));
    for (const CarenciaGenerada& c : GenerarCarencias(kCasosCarencia, kSemillaCorpus)) {
        const QString fichero = dir.filePath(QStringLiteral("periodos/") + c.nombre + QStringLiteral(".csv"));
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly) || f.write(c.periodos) != c.periodos.size()) {
            error = QStringLiteral("no se puede escribir ") + fichero;
            return {};
        }
        f.close();
        QStringList args = {QStringLiteral("--db"), db, QStringLiteral("carencia"), QStringLiteral("--fnac"), c.fnac,
                            QStringLiteral("--fhcau"), c.fhcau};
        if (c.incapacidad)
            args << QStringLiteral("--incapacidad");
        // The period file goes last, after all the options.
        if (!ejecutar(p.calc, args << fichero, salida, error))
            return {};
        e.insert(QStringLiteral("carencia/") + c.nombre, normalizar(salida, carpeta));
    }
    return e;
}

QByteArray Resumen(const QMap<QString, QByteArray>& entradas)
{
    QByteArray r;
    // QMap iterates in key order, so the summary text is stable for the same entries.
    for (auto it = entradas.cbegin(); it != entradas.cend(); ++it)
        r += it.key().toUtf8() + ' ' + QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex() + '\n';
    return r;
}

QMap<QString, QByteArray> LeerResumen(const QByteArray& texto)
{
    QMap<QString, QByteArray> m;
    for (const QByteArray& l : texto.split('\n')) {
        // Requiring espacio > 0 skips empty lines and lines that start with a space. The key ends
        // at the first space, and trimming the rest drops a trailing "\r".
        const int espacio = l.indexOf(' ');
        if (espacio > 0)
            m.insert(QString::fromUtf8(l.left(espacio)), l.mid(espacio + 1).trimmed());
    }
    return m;
}

}  // namespace qvgolden

// quorvan-calc: the calculation without windows.
//   quorvan-calc [--db FICHERO] --version
//   quorvan-calc [--db FICHERO] show SUPUESTO.BCO
//   quorvan-calc [--db FICHERO] [--json] SUPUESTO.BCO
//   quorvan-calc [--db FICHERO] --json --all CARPETA
#include "app/datamodule.h"
#include "cases/fichero.h"
#include "cli/json.h"
#include "common/texts.h"
#include "engine/calculo.h"
#include "engine/fechas.h"
#include "engine/evaluacion.h"
#include "engine/periodo.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTextStream>

namespace {

// Messages go to standard error, one per line.
class AvisosConsola : public qv::Avisos {
public:
    void mensaje(const QString& texto) override
    {
        QTextStream err(stderr);
        err << texto.trimmed() << '\n';
    }
};

constexpr int kOk = 0;
constexpr int kRefused = 1;
constexpr int kBadInput = 2;

int usage()
{
    QTextStream(stderr) << "uso: quorvan-calc [--db FICHERO] --version\n"
                           "     quorvan-calc [--db FICHERO] show SUPUESTO.BCO\n"
                           "     quorvan-calc [--db FICHERO] [--json] SUPUESTO.BCO\n"
                           "     quorvan-calc [--db FICHERO] --json --all CARPETA\n";
    return kBadInput;
}

struct Argumentos {
    QString db;
    bool version = false;
    bool json = false;
    bool todos = false;
    QStringList posicionales;
};

std::optional<Argumentos> leerArgumentos(const QStringList& args)
{
    Argumentos a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& s = args[i];
        if (s == QLatin1String("--db") && i + 1 < args.size())
            a.db = QFileInfo(args[++i]).absoluteFilePath();
        else if (s == QLatin1String("--version"))
            a.version = true;
        else if (s == QLatin1String("--json"))
            a.json = true;
        else if (s == QLatin1String("--all"))
            a.todos = true;
        else if (s.startsWith(QLatin1String("--")))
            return std::nullopt;
        else
            a.posicionales << s;
    }
    return a;
}

int version(qv::TMD& md)
{
    QTextStream out(stdout);
    out << "Programa: " << qv::TMD::VersionPrograma << " (" << qv::TMD::FechaPrograma << ")\n"
        << "Base de datos: " << md.VersionDB << '\n'
        << "Fichero: " << QDir::toNativeSeparators(md.databasePath()) << '\n';
    return kOk;
}

// Opens a case as the program does: reset, read, then its age and years counted.
bool abrir(qv::TMD& md, const QString& path, qv::Supuesto& caso, qv::Estado& estado, QStringList& avisos)
{
    const qv::Apertura a = qv::AbrirSupuesto(caso, path, md.config(), QDate::currentDate());
    avisos = a.avisos;
    if (!a.leido)
        return false;
    qv::ClavesDelPeriodo(caso);
    qv::PrepararSupuesto(caso, estado);
    return true;
}

int show(qv::TMD& md, qv::Avisos& avisos, const QString& path)
{
    qv::Supuesto caso;
    qv::Estado estado;
    QStringList mensajes;
    const bool leido = abrir(md, path, caso, estado, mensajes);
    for (const QString& m : mensajes)
        avisos.mensaje(m);
    if (!leido)
        return kBadInput;
    qv::Historial historial;
    const qv::ResultadoRegla r = qv::ActualizaPantaX(caso, estado, historial, *md.BD());
    const QJsonObject salida{
        {QStringLiteral("case"), qv::cli::casoJson(caso)},
        {QStringLiteral("period"), qv::cli::periodoJson(caso)},
        {QStringLiteral("legalAge"), QJsonObject{
             {QStringLiteral("EdadOrdinaria"), qv::LiteralAnysMesos(estado.EdadOrdinaria)},
             {QStringLiteral("FechaOrdinaria"), qv::formatDate(estado.FechaOrdinaria)},
         }},
        {QStringLiteral("state"), qv::cli::estadoJson(estado)},
        {QStringLiteral("Historial"), QJsonArray::fromStringList(historial.lineas)},
        {QStringLiteral("mensajes"), QJsonArray::fromStringList(historial.memInfo)},
        {QStringLiteral("rechazo"), r ? QJsonValue(r->mensaje) : QJsonValue()},
    };
    QTextStream(stdout) << QJsonDocument(salida).toJson(QJsonDocument::Indented);
    return kOk;
}

// One case calculated: its JSON (with the file and any opening failure) and exit code.
struct Salida {
    QJsonObject json;
    QString texto;
    int codigo = kOk;
};

Salida calcular(qv::TMD& md, const QString& path)
{
    Salida s;
    qv::Supuesto caso;
    qv::Estado estado;
    QStringList avisos;
    if (!abrir(md, path, caso, estado, avisos)) {
        s.json = QJsonObject{{QStringLiteral("file"), path},
                             {QStringLiteral("valid"), false},
                             {QStringLiteral("error"), avisos.value(avisos.size() - 1)}};
        s.texto = avisos.join(QLatin1Char('\n'));
        s.codigo = kBadInput;
        return s;
    }
    const qv::Calculo c = qv::CalcularSupuesto(caso, estado, *md.BD(), md.estimaciones);
    s.json = qv::cli::calculoJson(caso, estado, c);
    s.json.insert(QStringLiteral("file"), path);
    if (!avisos.isEmpty())
        s.json.insert(QStringLiteral("avisos"), QJsonArray::fromStringList(avisos));
    s.texto = qv::cli::calculoTexto(caso, c);
    s.codigo = s.json.value(QStringLiteral("valid")).toBool() ? kOk : kRefused;
    return s;
}

int calcularUno(qv::TMD& md, qv::Avisos& avisos, const QString& path, bool json)
{
    const Salida s = calcular(md, path);
    if (s.codigo == kBadInput) {
        avisos.mensaje(s.texto);
        return s.codigo;
    }
    QTextStream out(stdout);
    if (json)
        out << QJsonDocument(s.json).toJson(QJsonDocument::Indented);
    else
        out << s.texto;
    return s.codigo;
}

// Every case file of the folder, one JSON line each, in name order.
int calcularCarpeta(qv::TMD& md, qv::Avisos& avisos, const QString& carpeta)
{
    QDir dir(carpeta);
    if (!dir.exists()) {
        avisos.mensaje(QStringLiteral("No existe la carpeta ") + carpeta);
        return kBadInput;
    }
    QTextStream out(stdout);
    const QStringList ficheros = dir.entryList({QStringLiteral("*.BCO"), QStringLiteral("*.bco")}, QDir::Files, QDir::Name);
    for (const QString& nombre : ficheros)
        out << QJsonDocument(calcular(md, dir.filePath(nombre)).json).toJson(QJsonDocument::Compact) << '\n';
    return kOk;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    const auto args = leerArgumentos(app.arguments().mid(1));
    if (!args)
        return usage();
    const QStringList& pos = args->posicionales;
    const bool esVersion = args->version && pos.isEmpty();
    const bool esShow = !args->version && pos.size() == 2 && pos[0] == QLatin1String("show");
    const bool esCarpeta = !args->version && args->todos && args->json && pos.size() == 1;
    const bool esCaso = !args->version && !args->todos && pos.size() == 1;
    if (!esVersion && !esShow && !esCarpeta && !esCaso)
        return usage();

    AvisosConsola avisos;
    auto settings = qv::ConfigStore::userSettings();
    qv::TMD md(qv::systemPaths(QCoreApplication::applicationDirPath()), *settings, avisos, args->db);
    md.DataModuleCreate();
    if (md.BDErronea)
        return kBadInput;

    if (esVersion)
        return version(md);
    if (esShow)
        return show(md, avisos, pos[1]);
    if (esCarpeta)
        return calcularCarpeta(md, avisos, pos[0]);
    return calcularUno(md, avisos, pos[0], args->json);
}

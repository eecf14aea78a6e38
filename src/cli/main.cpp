// quorvan-calc: the calculation without windows.
//   quorvan-calc [--db FILE] --version
//   quorvan-calc [--db FILE] show CASE.BCO
#include "app/datamodule.h"
#include "cases/fichero.h"
#include "cli/json.h"
#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/evaluacion.h"
#include "engine/fechas.h"
#include "engine/periodo.h"

#include <QCoreApplication>
#include <QDir>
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
constexpr int kBadInput = 2;

int usage()
{
    QTextStream(stderr) << "uso: quorvan-calc [--db FICHERO] --version\n"
                           "     quorvan-calc [--db FICHERO] show SUPUESTO.BCO\n";
    return kBadInput;
}

struct Argumentos {
    QString db;
    bool version = false;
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

int show(qv::TMD& md, qv::Avisos& avisos, const QString& path)
{
    qv::Supuesto caso;
    const qv::Apertura a = qv::AbrirSupuesto(caso, path, md.config(), QDate::currentDate());
    for (const QString& aviso : a.avisos)
        avisos.mensaje(aviso);
    if (!a.leido)
        return kBadInput;
    qv::ClavesDelPeriodo(caso);
    // The case as the program shows it once opened: its age, the years counted
    // and the evaluation of the rules.
    qv::LLenarDatosEdad(caso);
    qv::Estado estado;
    qv::DerivarAnysCotizacion(caso, estado);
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    const auto args = leerArgumentos(app.arguments().mid(1));
    if (!args)
        return usage();
    const bool esShow = args->posicionales.size() == 2 && args->posicionales[0] == QLatin1String("show");
    if (!(args->version && args->posicionales.isEmpty()) && !esShow)
        return usage();

    AvisosConsola avisos;
    auto settings = qv::ConfigStore::userSettings();
    qv::TMD md(qv::systemPaths(QCoreApplication::applicationDirPath()), *settings, avisos, args->db);
    md.DataModuleCreate();
    if (md.BDErronea)
        return kBadInput;

    if (args->version)
        return version(md);
    return show(md, avisos, args->posicionales[1]);
}

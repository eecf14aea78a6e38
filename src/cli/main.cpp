// quorvan-calc: the calculation without windows.
//   quorvan-calc [--db FICHERO] --version
//   quorvan-calc [--db FICHERO] show SUPUESTO.BCO
//   quorvan-calc [--db FICHERO] [--json] [--pdf INFORME.pdf] SUPUESTO.BCO
//   quorvan-calc [--db FICHERO] --json --all CARPETA
//   quorvan-calc [--db FICHERO] search CARPETA [TEXTO] [--order CAMPO] [--desc]
//   quorvan-calc [--db FICHERO] comparar SUPUESTO.BCO [--desde AAAAMM] [--hasta AAAAMM]
//   quorvan-calc carencia --fnac DD/MM/AAAA --fhcau DD/MM/AAAA [--incapacidad] PERIODOS.csv
//   quorvan-calc tablas exportar|importar ... (cli/tablas.h)
#include "app/modulodatos.h"
#include "bases/tablabases.h"
#include "cases/busqueda.h"
#include "cases/fichero.h"
#include "cli/calculadoras.h"
#include "cli/json.h"
#include "cli/salida.h"
#include "cli/tablas.h"
#include "common/texts.h"
#include "common/version.h"
#include "engine/calculo.h"
#include "engine/evaluacion.h"
#include "engine/fechas.h"
#include "engine/periodo.h"
#include "reports/pintorinforme.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

// Messages go to standard error, one per line.
class AvisosConsola : public qv::Avisos {
public:
    // Each message is trimmed so that a message ending in a newline does not leave a blank line.
    void mensaje(const QString& texto) override
    {
        QTextStream err(stderr);
        err << texto.trimmed() << '\n';
    }
};

// Only the main forms are listed here. The calculator and table commands are handled before this
// parser runs.
int usage()
{
    QTextStream(stderr) << "uso: quorvan-calc [--db FICHERO] --version\n"
                           "     quorvan-calc [--db FICHERO] show SUPUESTO.BCO\n"
                           "     quorvan-calc [--db FICHERO] [--json] [--pdf INFORME.pdf] SUPUESTO.BCO\n"
                           "     quorvan-calc [--db FICHERO] --json --all CARPETA\n"
                           "     quorvan-calc [--db FICHERO] search CARPETA [TEXTO] [--order CAMPO] [--desc]\n";
    return qv::cli::kSalidaUso;
}

// The parsed command line. The mode is chosen later in `main` from these flags and from the number
// of positional arguments.
struct Argumentos {
    QString db;
    bool version = false;
    bool json = false;
    bool todos = false;
    std::optional<qv::OrdenSupuestos> orden;
    bool descendente = false;
    QString pdf;
    QStringList posicionales;
};

// An option that needs a value counts only when one follows it. A trailing `--db` or `--order`
// therefore reaches the `--` check and fails the whole parse. An unknown `--order` field name also
// returns nothing, which leads to the usage text.
std::optional<Argumentos> leerArgumentos(const QStringList& args)
{
    Argumentos a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& s = args[i];
        // The database path is made absolute at once, relative to the current directory.
        if (s == QLatin1String("--db") && i + 1 < args.size())
            a.db = QFileInfo(args[++i]).absoluteFilePath();
        else if (s == QLatin1String("--version"))
            a.version = true;
        else if (s == QLatin1String("--json"))
            a.json = true;
        else if (s == QLatin1String("--all"))
            a.todos = true;
        else if (s == QLatin1String("--desc"))
            a.descendente = true;
        else if (s == QLatin1String("--order") && i + 1 < args.size()) {
            a.orden = qv::OrdenPorNombre(args[++i]);
            if (!a.orden)
                return std::nullopt;
        } else if (s == QLatin1String("--pdf") && i + 1 < args.size())
            a.pdf = args[++i];
        else if (s.startsWith(QLatin1String("--")))
            return std::nullopt;
        else
            a.posicionales << s;
    }
    return a;
}

int version(qv::ModuloDatos& md)
{
    QTextStream out(stdout);
    out << "Programa: " << qv::kVersionPrograma << " (" << qv::kFechaPrograma << ")\n"
        << "Base de datos: " << md.VersionDB << '\n'
        << "Fichero: " << QDir::toNativeSeparators(md.databasePath()) << '\n';
    return qv::cli::kSalidaOk;
}

// Opens a case as the program does: reset, read, then its age and years counted.
bool abrir(qv::ModuloDatos& md, const QString& path, qv::Supuesto& caso, qv::Estado& estado, QStringList& avisos)
{
    // `avisos` takes the opening messages whether or not the read succeeded, so the caller can
    // report why it failed.
    const qv::Apertura a = qv::AbrirSupuesto(caso, path, md.config(), QDate::currentDate());
    avisos = a.avisos;
    if (!a.leido)
        return false;
    // These steps run only after a successful read and in this order: field rules first, then the
    // period keys, then the case prepared into `estado`.
    avisos << qv::ReglasDeCamposAlAbrir(caso);
    qv::ClavesDelPeriodo(caso);
    qv::PrepararSupuesto(caso, estado);
    return true;
}

// A JSON text laid out for reading.
QByteArray legible(const QByteArray& compacto)
{
    // The compact text is parsed again and re-indented. The reparsed objects keep their keys in
    // sorted order, so the readable output is not in writing order. The `--all` lines keep the
    // writing order.
    return QJsonDocument::fromJson(compacto).toJson(QJsonDocument::Indented);
}

// Shows the case, its period, the legal age and the state after evaluating the rules, without
// running the calculation. Opening messages are reported even when the read succeeds.
int show(qv::ModuloDatos& md, qv::Avisos& avisos, const QString& path)
{
    qv::Supuesto caso;
    qv::Estado estado;
    QStringList mensajes;
    const bool leido = abrir(md, path, caso, estado, mensajes);
    for (const QString& m : mensajes)
        avisos.mensaje(m);
    if (!leido)
        return qv::cli::kSalidaEntrada;
    qv::Historial historial;
    // The evaluation returns a refusal when a rule rejects the case. Its message is written under
    // "rechazo".
    const qv::ResultadoRegla r = qv::evaluar(caso, estado, historial, *md.BD());
    qv::cli::EscritorJson j;
    j.objeto().clave("case");
    qv::cli::escribirCaso(j, caso);
    j.clave("period");
    qv::cli::escribirPeriodo(j, caso);
    j.clave("legalAge")
        .objeto()
        .campo("EdadOrdinaria", qv::LiteralAnysMesos(estado.EdadOrdinaria))
        .campo("FechaOrdinaria", qv::formatDate(estado.FechaOrdinaria))
        .finObjeto();
    j.clave("state");
    qv::cli::escribirEstado(j, estado);
    // "mensajes" here comes from the history's `memInfo`, not from a calculation result.
    j.campo("Historial", historial.lineas).campo("mensajes", historial.memInfo).clave("rechazo");
    if (r)
        j.valor(r->mensaje);
    else
        j.nulo();
    j.finObjeto();
    QTextStream(stdout) << legible(j.texto());
    return qv::cli::kSalidaOk;
}

// One case calculated: its JSON (with the file and any opening failure), its
// text and exit code, and why the report asked for was not written.
struct Salida {
    QByteArray json;
    QString texto;
    int codigo = qv::cli::kSalidaOk;
    std::optional<QString> falloInforme;
};

// The calculation report as a PDF file, as the result page exports it.
std::optional<QString> exportarInforme(qv::ModuloDatos& md, const qv::Supuesto& caso, const qv::Calculo& c,
                                       const QString& pdf)
{
    // A case with fewer than `kMesesInforme` months gets no report. The no-update text is returned
    // as the reason instead.
    if (caso.NumMeses < qv::kMesesInforme)
        return qv::TextoSinActualizacion();
    return qv::ExportarPDF(qv::ConstruirInforme(caso, c.resultado, md.config(), md.estimaciones, QDate::currentDate()),
                           pdf);
}

// Every path returns JSON that begins with the file name. On an opening failure, "error" holds the
// last opening message.
Salida calcular(qv::ModuloDatos& md, const QString& path, const QString& pdf = QString())
{
    Salida s;
    qv::Supuesto caso;
    qv::Estado estado;
    QStringList avisos;
    qv::cli::EscritorJson j;
    j.objeto().campo("file", path);
    if (!abrir(md, path, caso, estado, avisos)) {
        // If the message list is empty, `value` with index -1 gives an empty string.
        j.campo("valid", false).campo("error", avisos.value(avisos.size() - 1)).finObjeto();
        s.json = j.texto();
        s.texto = avisos.join(QLatin1Char('\n'));
        s.codigo = qv::cli::kSalidaEntrada;
        return s;
    }
    // The bases of the case are refreshed against the minimums before the calculation. The
    // resulting notice is passed into `CalcularSupuesto`.
    qv::Minimos minimos(*md.BD(), md.estimaciones);
    const QString aviso = qv::RefrescarBasesDelCaso(caso, minimos);
    const qv::Calculo c =
        qv::CalcularSupuesto(caso, estado, *md.BD(), md.estimaciones, aviso, qv::MinimoGeneralDelCaso(minimos, caso));
    if (!avisos.isEmpty())
        j.campo("avisos", avisos);
    qv::cli::escribirCalculo(j, caso, estado, c);
    j.finObjeto();
    s.json = j.texto();
    s.texto = qv::cli::calculoTexto(caso, c);
    // Exit code: OK only for a valid run with no refusal; every other run gets not-valid.
    s.codigo = c.resultado.valido && !c.rechazo ? qv::cli::kSalidaOk : qv::cli::kSalidaNoValido;
    // A case whose inputs were refused has no figures to print.
    if (!pdf.isEmpty() && c.datosValidos)
        s.falloInforme = exportarInforme(md, caso, c, pdf);
    return s;
}

// An input failure prints only the messages on standard error. A report failure still prints the
// answer, then returns `kSalidaEscritura` in place of the calculation's own code.
int calcularUno(qv::ModuloDatos& md, qv::Avisos& avisos, const QString& path, bool json, const QString& pdf)
{
    const Salida s = calcular(md, path, pdf);
    if (s.codigo == qv::cli::kSalidaEntrada) {
        avisos.mensaje(s.texto);
        return s.codigo;
    }
    QTextStream out(stdout);
    if (json)
        out << legible(s.json);
    else
        out << s.texto;
    if (s.falloInforme) {
        // Standard output is flushed first so the answer appears before the report error.
        out.flush();
        avisos.mensaje(*s.falloInforme);
        return qv::cli::kSalidaEscritura;
    }
    return s.codigo;
}

// Every case file of the folder, one JSON line each, in name order.
int calcularCarpeta(qv::ModuloDatos& md, qv::Avisos& avisos, const QString& carpeta)
{
    QDir dir(carpeta);
    if (!dir.exists()) {
        avisos.mensaje(QStringLiteral("No existe la carpeta ") + carpeta);
        return qv::cli::kSalidaEntrada;
    }
    // `stdout` is wrapped in a QFile so the JSON bytes of each case are written unchanged.
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    // Only the top folder is read. Both extension cases are accepted, sorted by name.
    const QStringList ficheros =
        dir.entryList({QStringLiteral("*.BCO"), QStringLiteral("*.bco")}, QDir::Files, QDir::Name);
    for (const QString& nombre : ficheros) {
        // Every file gives exactly one line, failures included, and the folder run always ends
        // with OK.
        out.write(calcular(md, dir.filePath(nombre)).json);
        out.write("\n", 1);
    }
    return qv::cli::kSalidaOk;
}

// The cases of a folder and its subfolders whose listed fields hold the text, one
// line each with the columns of the search window, tab-separated, in its order.
int buscar(qv::Avisos& avisos, const QString& carpeta, const QString& texto, qv::OrdenSupuestos orden, bool ascendente)
{
    // Searches the folder for cases whose listed fields hold the text and prints one tab-separated
    // line per match, in the chosen order.
    if (!QFileInfo(carpeta).isDir()) {
        avisos.mensaje(QStringLiteral("No existe la carpeta ") + carpeta);
        return qv::cli::kSalidaEntrada;
    }
    try {
        qv::LecturaCarpeta l = qv::LeerCarpeta(carpeta);
        qv::BusquedaSupuestos busqueda;
        busqueda.llenar(std::move(l.filas));
        // A folder with no cases gets a message, but the exit code stays OK.
        if (l.ficheros == 0)
            avisos.mensaje(QStringLiteral("En esta carpeta no hay ningún supuesto"));
        QTextStream out(stdout);
        for (const qv::FilaSupuesto& f : busqueda.buscar(texto, orden, ascendente)) {
            QStringList columnas = qv::TextosFila(f);
            // Tabs and line breaks inside a column become spaces, so each case stays on one line
            // with its columns intact.
            for (QString& c : columnas) {
                for (QChar& ch : c) {
                    if (ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
                        ch = QLatin1Char(' ');
                }
            }
            out << columnas.join(QLatin1Char('\t')) << '\n';
        }
    } catch (const qv::refdata::DatabaseError& e) {
        avisos.mensaje(e.message());
        return qv::cli::kSalidaBaseDatos;
    }
    return qv::cli::kSalidaOk;
}

}  // namespace

int main(int argc, char** argv)
{
    // The report is painted with the fonts of a GUI application, on no screen.
    const bool informe = std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--pdf") == 0; });
    if (informe)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        informe ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvan"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    // The table commands are tried first, then the side calculators, then the forms parsed below.
    // Each sees the arguments without the program name.
    if (const auto codigo = qv::cli::ordenTablas(QCoreApplication::arguments().mid(1)))
        return *codigo;

    if (qv::cli::EsCalculadora(QCoreApplication::arguments().mid(1))) {
        AvisosConsola consola;
        return qv::cli::EjecutarCalculadora(QCoreApplication::arguments().mid(1), consola);
    }

    const auto args = leerArgumentos(QCoreApplication::arguments().mid(1));
    if (!args)
        return usage();
    const QStringList& pos = args->posicionales;
    // Exactly one mode must match. For example, "show X.BCO" gives two positionals and selects
    // show. `--version` with any positional matches no mode and leads to the usage text.
    const bool esVersion = args->version && pos.isEmpty();
    const bool esShow = !args->version && pos.size() == 2 && pos[0] == QLatin1String("show");
    const bool esCarpeta = !args->version && args->todos && args->json && pos.size() == 1;
    const bool esBuscar = !args->version && !args->todos && !args->json && (pos.size() == 2 || pos.size() == 3)
                          && pos[0] == QLatin1String("search");
    const bool esCaso = !args->version && !args->todos && pos.size() == 1;
    // `--pdf` is accepted only with a single case.
    if ((!esVersion && !esShow && !esCarpeta && !esCaso && !esBuscar) || (!args->pdf.isEmpty() && !esCaso))
        return usage();
    // Ordering options are rejected outside the search.
    if ((args->orden || args->descendente) && !esBuscar)
        return usage();

    AvisosConsola avisos;
    // The search reads case headers only: no reference data, so no database to open and check.
    if (esBuscar)
        return buscar(avisos, pos[1], pos.value(2), args->orden.value_or(qv::OrdenSupuestos::Nombre),
                      !args->descendente);

    auto settings = qv::ConfigStore::userSettings();
    qv::ModuloDatos md(qv::systemPaths(QCoreApplication::applicationDirPath()), *settings, avisos, args->db);
    md.DataModuleCreate();
    // A database that fails its checks stops every remaining mode with the database exit code.
    if (md.BDErronea)
        return qv::cli::kSalidaBaseDatos;

    if (esVersion)
        return version(md);
    if (esShow)
        return show(md, avisos, pos[1]);
    if (esCarpeta)
        return calcularCarpeta(md, avisos, pos[0]);
    // The only mode left here is the single case, in JSON or text and with an optional report.
    return calcularUno(md, avisos, pos[0], args->json, args->pdf);
}

/*
 * Runs the "tablas" command from the command line. ordenTablas reads the arguments and opens the
 * reference database through ModuloDatos. It then hands the database to exportar or importar,
 * which call the table-bundle functions and turn each FinTablas outcome into an exit code. Error
 * text goes to stderr and results go to stdout; warnings raised while the data module starts are
 * printed to stderr by AvisosError.
 */
#include "cli/tablas.h"

#include "app/modulodatos.h"
#include "cli/salida.h"
#include "updates/paquetetablas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace qv::cli {

namespace {

class AvisosError : public Avisos {
public:
    void mensaje(const QString& texto) override { QTextStream(stderr) << texto.trimmed() << '\n'; }
};

// Each listed FinTablas has its own exit code; a value outside the switch falls through to
// kSalidaNoValido.
int codigo(FinTablas fin)
{
    switch (fin) {
    case FinTablas::Hecho:
        return kSalidaOk;
    case FinTablas::NoValido:
        return kSalidaNoValido;
    case FinTablas::Ilegible:
        return kSalidaEntrada;
    case FinTablas::BaseDatos:
        return kSalidaBaseDatos;
    case FinTablas::Escritura:
        return kSalidaEscritura;
    }
    return kSalidaNoValido;
}

int uso()
{
    QTextStream(stderr)
        << "uso: quorvan-calc tablas exportar CARPETA|FICHERO.zip [--db FICHERO]\n"
           "     quorvan-calc tablas importar CARPETA|FICHERO.zip [--db FICHERO] [--simular] [--forzar]\n";
    return kSalidaUso;
}

// The bundle is dated with today's date, and its folder or zip form follows from `destino` as
// given.
int exportar(ModuloDatos& md, const QString& destino)
{
    const Exportacion e = ExportarTablas(*md.BD(), destino, QDate::currentDate());
    if (e.fin != FinTablas::Hecho) {
        QTextStream(stderr) << e.mensaje << '\n';
        return codigo(e.fin);
    }
    QTextStream(stdout) << "Tablas " << e.version << ": " << e.ficheros << " tablas y el manifiesto en "
                        << QDir::toNativeSeparators(destino) << '\n';
    return kSalidaOk;
}

int importar(ModuloDatos& md, const QString& origen, const OpcionesImportacion& opciones)
{
    const LecturaPaquete l = LeerPaqueteTablas(origen);
    if (l.fin != FinTablas::Hecho) {
        QTextStream(stderr) << l.mensaje << '\n';
        return codigo(l.fin);
    }
    const ImportacionTablas im = ImportarTablas(*md.BD(), l.paquete, opciones, QDateTime::currentDateTime());
    QTextStream out(stdout);
    // The list of changes is printed even when the import then fails, and flushed before the error
    // goes to stderr, so on a shared terminal the changes appear above the reason.
    if (!im.cambios.isEmpty())
        out << TextoCambios(im).join(QLatin1Char('\n')) << '\n';
    out.flush();
    if (im.fin != FinTablas::Hecho) {
        QTextStream(stderr) << im.mensaje << '\n';
        return codigo(im.fin);
    }
    out << im.mensaje << '\n';
    return kSalidaOk;
}

}  // namespace

std::optional<int> ordenTablas(const QStringList& args)
{
    QString db;
    OpcionesImportacion opciones;
    QStringList posicionales;
    bool opcionesMalas = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& s = args[i];
        // "--db" as the last argument has no value, so it falls to the "--" branch and counts as a
        // bad option; the path is made absolute before the module opens it.
        if (s == QLatin1String("--db") && i + 1 < args.size())
            db = QFileInfo(args[++i]).absoluteFilePath();
        else if (s == QLatin1String("--simular"))
            opciones.simular = true;
        else if (s == QLatin1String("--forzar"))
            opciones.forzar = true;
        else if (s.startsWith(QLatin1String("--")))
            opcionesMalas = true;
        else
            posicionales << s;
    }
    // Options may come anywhere, but anything whose first positional word is not "tablas" gets no
    // answer, so the caller can try other commands.
    if (posicionales.value(0) != QLatin1String("tablas"))
        return std::nullopt;
    const QString orden = posicionales.value(1);
    // --simular and --forzar are import-only: "tablas exportar X --forzar" makes esExportar false
    // and ends in the usage text with code 2.
    const bool esExportar = orden == QLatin1String("exportar") && !opciones.simular && !opciones.forzar;
    const bool esImportar = orden == QLatin1String("importar");
    // Exactly three positionals are accepted: "tablas", the command and the folder or zip path.
    if (opcionesMalas || posicionales.size() != 3 || (!esExportar && !esImportar))
        return uso();

    AvisosError avisos;
    auto settings = ConfigStore::userSettings();
    ModuloDatos md(systemPaths(QCoreApplication::applicationDirPath()), *settings, avisos, db);
    md.DataModuleCreate();
    // A database that cannot be used stops here with code 4, before any bundle is read or written.
    if (md.BDErronea)
        return kSalidaBaseDatos;
    return esExportar ? exportar(md, posicionales[2]) : importar(md, posicionales[2], opciones);
}

}  // namespace qv::cli

/*
 * Runs the start-up of the data module. It reads the user's settings, writing the defaults when
 * that reading fails, then opens the reference database and checks its CONTROL row against this
 * program's version and database type. It then reads the estimation percentages and finally checks
 * the whole schema and the reference values. The failures inside LeerVersion travel as exceptions
 * that DataModuleCreate catches, each turned into one message through Avisos with BDErronea set.
 * ComprobarBaseDatos runs the same sequence on any file, using a throwaway settings file and an
 * Avisos that only collects the texts.
 */
#include "app/modulodatos.h"

#include <QTemporaryDir>
#include "refdata/plausibility.h"

namespace qv {

namespace {

// The generic failure text; kBloqueada replaces it whenever the open or a query reports the file
// as locked.
const QString kErrorConexion = QStringLiteral("Error al conectar con la base de datos");
const QString kBloqueada =
    QStringLiteral("La base de datos está bloqueada por otro programa. Ciérrelo y vuelva a intentarlo");

// A read of the CONTROL row that found no row: the same failure as a lost connection.
struct SinControl {};

// A table the start-up reads is not in the file: said by its name.
struct SinTabla {
    // The table name, appended to the message shown by DataModuleCreate.
    QString tabla;
};

// Throws before any query touches the table, so a missing table gets a message naming it instead
// of a generic database error.
void exigirTabla(const refdata::RefData& bd, const QString& tabla)
{
    if (!bd.hasTable(tabla))
        throw SinTabla{tabla};
}

}  // namespace

// An empty databasePath is resolved here through BaseDatosEnUso, which may already copy the
// shipped database into the user's data folder.
ModuloDatos::ModuloDatos(const Paths& paths, QSettings& settings, Avisos& avisos, const QString& databasePath)
    : paths_(paths)
    , databasePath_(databasePath.isEmpty() ? BaseDatosEnUso(paths) : databasePath)
    , avisos_(avisos)
    , registro_(settings, paths)
{
}

ModuloDatos::~ModuloDatos() = default;

void ModuloDatos::DataModuleCreate()
{
    // Cleared first so that only this run's checks decide the result.
    BDErronea = false;

    // Set before the settings are read, so a value that Leer_Registro reads from the store can
    // replace it.
    if (config().Sub_Datos.isEmpty())
        config().Sub_Datos = paths_.documents;
    registro_.ultimos = {};

    // Only Fallida is told to the user; a key just created with the defaults (Creada) passes
    // silently.
    if (registro_.Leer_Registro() == ConfigStore::Lectura::Fallida) {
        registro_.Grabar_Predeterminados();
        avisos_.mensaje(QStringLiteral("Por una actualización se ha grabado la configuración inicial"));
    }

    QString error;
    bool bloqueada = false;
    bd_ = refdata::RefData::open(databasePath_, error, &bloqueada);
    try {
        // A failed open is routed through SinControl so that its message can use the bloqueada
        // flag filled by open.
        if (!bd_)
            throw SinControl();
        LeerVersion();
    } catch (const refdata::DatabaseError& e) {
        avisos_.mensaje(e.locked() ? kBloqueada : kErrorConexion);
        BDErronea = true;
    } catch (const SinControl&) {
        avisos_.mensaje(bloqueada ? kBloqueada : kErrorConexion);
        BDErronea = true;
    } catch (const SinTabla& t) {
        avisos_.mensaje(QStringLiteral("La base de datos no tiene la tabla ") + t.tabla);
        BDErronea = true;
    }

    // The full check runs only after the start-up passed, so each failure produces one message.
    if (!BDErronea)
        comprobarTablas();
}

void ModuloDatos::LeerVersion()
{
    // CONTROL is checked before control() queries it.
    exigirTabla(*bd_, QStringLiteral("CONTROL"));
    const auto control = bd_->control();
    if (!control)
        throw SinControl();
    VersionDB = control->VERSIONDB;

    // Compared as plain text on purpose: "7.7.13" counts as newer than "7.10.0".
    if (kVersionPrograma < control->VERMINPROG) {
        avisos_.mensaje(QStringLiteral("   ¡¡¡ Debe actualizar la versión del programa. !!!   \n")
                        + QStringLiteral("  versión instalada: ") + kVersionPrograma
                        + QStringLiteral("  versión mínima: ") + control->VERMINPROG);
        BDErronea = true;
    }
    // Checked even after a version mismatch, so both messages may appear.
    if (control->TIPO != QLatin1String("QRV")) {
        avisos_.mensaje(QStringLiteral("   ¡¡¡ Error en el tipo de base de datos Quorvan (") + control->TIPO
                        + QStringLiteral(")!!!   \n")
                        + QStringLiteral("      reinstale la aplicación (sin desinstalar la actual)"));
        BDErronea = true;
    }
    // EstimaLineal is read only when version and type agree.
    if (!BDErronea) {
        exigirTabla(*bd_, QStringLiteral("EstimaLineal"));
        Leer_Porcentajes_estimados();
    }
}

void ModuloDatos::Leer_Porcentajes_estimados()
{
    // A missing row leaves the default-constructed row rather than failing.
    estimaciones = bd_->estimates().value_or(refdata::EstimaLinealRow{});
}

// Every table the program reads must be there with its fields, the CPI of base
// 1992 must be readable, and no reference value may be impossible; otherwise
// the file is damaged.
void ModuloDatos::comprobarTablas()
{
    // Stays empty while the file looks sound; any text in it marks the database as damaged.
    QString detalle;
    try {
        const QStringList missing = bd_->missingFromSchema();
        if (!missing.isEmpty()) {
            // At most five names are shown; e.g. seven missing tables A…G give "falta A, falta B,
            // falta C, falta D, falta E…".
            detalle = QStringLiteral("falta ") + missing.mid(0, 5).join(QStringLiteral(", falta "));
            if (missing.size() > 5)
                detalle += QStringLiteral("…");
        } else {
            // The result is not used; only a DatabaseError raised here matters, and it is caught
            // below.
            bd_->lastCpiYear(QStringLiteral("IPC92"));
            if (const auto v = refdata::implausibleValue(*bd_))
                detalle = v->text();
        }
    } catch (const refdata::DatabaseError& e) {
        detalle = e.message();
    }
    if (detalle.isEmpty())
        return;
    BDErronea = true;
    avisos_.mensaje(QStringLiteral("La base de datos de Quorvan está dañada (") + detalle
                    + QStringLiteral(").\nPóngase en contacto con su proveedor."));
}

namespace {

// Collects every message instead of showing it, for ComprobarBaseDatos.
class AvisosRecogidos : public Avisos {
public:
    void mensaje(const QString& texto) override { textos << texto; }
    QStringList textos;
};

}  // namespace

QStringList ComprobarBaseDatos(const QString& path)
{
    // The settings file and the paths live inside a temporary folder removed on return, so the
    // user's real store is never read or written.
    QTemporaryDir carpeta;
    QSettings ajustes(carpeta.filePath(QStringLiteral("ajustes.ini")), QSettings::IniFormat);
    AvisosRecogidos avisos;
    ModuloDatos md(systemPaths(carpeta.path()), ajustes, avisos, path);
    md.DataModuleCreate();
    if (!md.BDErronea)
        return {};
    // A refusal that produced no message still gets a text, so a non-empty list always means
    // refusal.
    return avisos.textos.isEmpty() ? QStringList{QStringLiteral("La base de datos no es válida")} : avisos.textos;
}

}  // namespace qv

/*
 * Reads and writes the user settings through a QSettings object it is given, mapping key names
 * onto Configuracion members. One table ties each key to a member pointer and a kind (text,
 * integer or boolean). Reading walks that table in order, while writing follows a separate list
 * that also places the recent-file keys. An empty store is filled with defaults, written and read
 * back.
 */
#include "app/configstore.h"

#include <QDir>
#include <vector>

namespace qv {

namespace {

enum class Tipo { Texto, Entero, Booleano };

// One table entry: only the member pointer that matches tipo is set, and the other two stay null.
struct Valor {
    const char* nombre;
    Tipo tipo;
    QString Configuracion::*texto = nullptr;
    int Configuracion::*entero = nullptr;
    bool Configuracion::*booleano = nullptr;
};

Valor texto(const char* n, QString Configuracion::*m)
{
    return {n, Tipo::Texto, m, nullptr, nullptr};
}
Valor entero(const char* n, int Configuracion::*m)
{
    return {n, Tipo::Entero, nullptr, m, nullptr};
}
Valor booleano(const char* n, bool Configuracion::*m)
{
    return {n, Tipo::Booleano, nullptr, nullptr, m};
}

// Every value of the store but the recent list, in the order of reading: a failed
// value stops the reading, so this order is part of the behaviour.
const std::vector<Valor>& valoresConfig()
{
    static const std::vector<Valor> v = {
        texto("DirInstall", &Configuracion::DirInstall),
        entero("Ascendente", &Configuracion::Ascendente),
        booleano("MinimosEnEuros", &Configuracion::MinimosEnEuros),
        booleano("InicialEnEuros", &Configuracion::InicialEnEuros),
        booleano("ImpBasesMoneda", &Configuracion::ImpBasesMoneda),
        booleano("AvisarTopeMax", &Configuracion::AvisarTopeMax),
        booleano("CambPorMax", &Configuracion::CambPorMax),
        booleano("VerCamino", &Configuracion::VerCamino),
        booleano("PenMin", &Configuracion::PenMin),
        booleano("PenMax", &Configuracion::PenMax),
        booleano("MonedaColor", &Configuracion::MonedaColor),
        texto("Sub_Datos", &Configuracion::Sub_Datos),
        texto("Sub_Calcu", &Configuracion::Sub_Calcu),
        texto("Sub_Reten", &Configuracion::Sub_Reten),
        texto("Linea1", &Configuracion::Linea1),
        texto("Linea2", &Configuracion::Linea2),
        texto("Linea3", &Configuracion::Linea3),
        texto("Leyenda", &Configuracion::Leyenda),
        entero("RedonIPC", &Configuracion::RedonIPC),
        entero("EntEdad", &Configuracion::EntEdad),
        entero("EntCot", &Configuracion::EntCot),
        texto("ISub_Actu", &Configuracion::ISub_Actu),
        booleano("IProxy", &Configuracion::IProxy),
        texto("IServidor", &Configuracion::IServidor),
        entero("IPuerto", &Configuracion::IPuerto),
        entero("ITipoProxy", &Configuracion::ITipoProxy),
        texto("IUsuario", &Configuracion::IUsuario),
        booleano("ActuAuto", &Configuracion::ActuAuto),
        booleano("AvisActu", &Configuracion::AvisActu),
    };
    return v;
}

// Linear search by name. Within this file it is only called for the names in kOrdenEscritura other
// than "Sup", and each of those is in the table, so the end cannot be reached.
const Valor& valor(const char* nombre)
{
    for (const Valor& v : valoresConfig()) {
        if (qstrcmp(v.nombre, nombre) == 0)
            return v;
    }
    Q_UNREACHABLE();
}

// Writing has an order of its own; "Sup" stands for the recent list Sup1..Sup5.
const char* const kOrdenEscritura[] = {
    "Ascendente", "MinimosEnEuros", "InicialEnEuros", "AvisarTopeMax", "CambPorMax", "VerCamino",  "MonedaColor",
    "PenMin",     "PenMax",         "ImpBasesMoneda", "Sub_Datos",     "Sub_Calcu",  "Sub_Reten",  "Linea1",
    "Linea2",     "Linea3",         "Leyenda",        "RedonIPC",      "EntEdad",    "EntCot",     "Sup",
    "ISub_Actu",  "IProxy",         "IServidor",      "IPuerto",       "IUsuario",   "ITipoProxy", "ActuAuto",
    "AvisActu",
};

// Index 0 gives "Sup1", so entry i of ultimos is stored under the key Sup(i+1).
QString claveSup(int i)
{
    return QStringLiteral("Sup%1").arg(i + 1);
}

constexpr int kLargoUltimo = 200;

}  // namespace

// The settings live in the platform's native store, in the user scope, under a fixed organisation
// name.
std::unique_ptr<QSettings> ConfigStore::userSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvan 7"));
}

ConfigStore::ConfigStore(QSettings& settings, const Paths& paths)
    : settings_(settings)
    , paths_(paths)
{
}

bool ConfigStore::keyExists() const
{
    return !settings_.allKeys().isEmpty();
}

ConfigStore::Lectura ConfigStore::Leer_Registro()
{
    // A store with no keys gets the defaults, has them written and is read back; the result of
    // that read is ignored and Creada is returned.
    if (!keyExists()) {
        Campos_Predeterminados();
        Guardar_Campos();
        Leer_Campos();
        return Lectura::Creada;
    }
    return Leer_Campos() ? Lectura::Correcta : Lectura::Fallida;
}

bool ConfigStore::Leer_Campos()
{
    bool ok = true;
    for (const Valor& v : valoresConfig()) {
        const QVariant value = settings_.value(QLatin1String(v.nombre));
        if (v.tipo == Tipo::Texto) {
            // A text value never fails: a missing key reads as an empty string.
            valores.*v.texto = value.isValid() ? value.toString() : QString();
            continue;
        }
        bool numeric = false;
        // Integers and booleans are read as text, trimmed and parsed. A stored " 1 " reads as 1,
        // or true for a boolean. A missing key or text such as "abc" ends the loop, and every
        // later member keeps its earlier value.
        const int n = value.isValid() ? value.toString().trimmed().toInt(&numeric) : 0;
        if (!numeric) {
            ok = false;
            break;
        }
        if (v.tipo == Tipo::Entero)
            valores.*v.entero = n;
        else
            valores.*v.booleano = n != 0;
    }
    // The folder for downloads is always the temporary folder, whatever is stored.
    valores.ISub_Actu = paths_.temp;
    return ok;
}

void ConfigStore::Guardar_Campos()
{
    // Booleans are stored as 1 or 0 so that the integer parse in Leer_Campos reads them back.
    auto escribir = [this](const Valor& v) {
        const QString name = QLatin1String(v.nombre);
        switch (v.tipo) {
        case Tipo::Texto:
            settings_.setValue(name, valores.*v.texto);
            break;
        case Tipo::Entero:
            settings_.setValue(name, valores.*v.entero);
            break;
        case Tipo::Booleano:
            settings_.setValue(name, (valores.*v.booleano) ? 1 : 0);
            break;
        }
    };
    // Keys are written in kOrdenEscritura order, and the "Sup" entry writes Sup1 onwards from
    // ultimos. DirInstall is not in that list, so it is never written here.
    for (const char* nombre : kOrdenEscritura) {
        if (qstrcmp(nombre, "Sup") == 0) {
            for (int i = 0; i < int(ultimos.size()); ++i)
                settings_.setValue(claveSup(i), ultimos[i]);
        } else {
            escribir(valor(nombre));
        }
    }
    // A proxy password is never kept on disk; drop one left by an older version.
    settings_.remove(QStringLiteral("IPassword"));
    settings_.sync();
}

void ConfigStore::Campos_Predeterminados()
{
    // DirInstall is the only current value kept through a reset; every other value comes from a
    // default Configuracion.
    const QString dirInstall = valores.DirInstall;
    Configuracion d;
    d.DirInstall = dirInstall;
    d.Sub_Datos = QDir::toNativeSeparators(paths_.documents + QStringLiteral("/Quorvan 7"));
#ifdef Q_OS_WIN
    d.Sub_Calcu = QStringLiteral("C:\\Documents and Settings\\") + paths_.userName.toUpper()
                  + QStringLiteral("\\Configuración local\\Datos de programa\\Cifrano\\Cifrano.exe");
    // When DirInstall is empty, Windows falls back to a fixed install path and other systems use
    // paths_.program as it stands. A set DirInstall gets a separator added before the folder name.
    d.ISub_Actu = (dirInstall.isEmpty() ? QStringLiteral("c:\\Archivos de programa\\Quorvan 7") : dirInstall)
                  + QStringLiteral("\\Actualizaciones");
#else
    d.ISub_Actu = QDir::toNativeSeparators((dirInstall.isEmpty() ? paths_.program : dirInstall + QLatin1Char('/'))
                                           + QStringLiteral("Actualizaciones"));
#endif
    // Replaces every value at once; nothing reaches the store until Guardar_Campos runs.
    valores = d;
}

void ConfigStore::Guardar_Registro()
{
    Guardar_Campos();
}

// Writes and then reads back, so the return value says whether every stored integer and boolean
// parsed.
bool ConfigStore::Grabar_Campos()
{
    Guardar_Campos();
    return Leer_Campos();
}

bool ConfigStore::Grabar_Predeterminados()
{
    Campos_Predeterminados();
    Guardar_Campos();
    return Leer_Campos();
}

void ConfigStore::LeerUltimosArchivos()
{
    // On an empty store the recent list is left unchanged, both here and in GrabarUltimosArchivos.
    if (!keyExists())
        return;
    for (int i = 0; i < int(ultimos.size()); ++i)
        ultimos[i] = settings_.value(claveSup(i)).toString().left(kLargoUltimo);
}

void ConfigStore::GrabarUltimosArchivos()
{
    if (!keyExists())
        return;
    for (int i = 0; i < int(ultimos.size()); ++i)
        settings_.setValue(claveSup(i), ultimos[i]);
    settings_.sync();
}

void ConfigStore::GrabarPathSupuestos()
{
    settings_.setValue(QStringLiteral("Sub_Datos"), valores.Sub_Datos);
    settings_.sync();
}

QString ConfigStore::AvisoInicialOculto() const
{
    return settings_.value(QStringLiteral("AvisoOcultoVersion")).toString();
}

void ConfigStore::OcultarAvisoInicial(const QString& version)
{
    settings_.setValue(QStringLiteral("AvisoOcultoVersion"), version);
    settings_.sync();
}

}  // namespace qv

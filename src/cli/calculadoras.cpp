/*
 * Command-line calculators that write their result as indented JSON on standard output. "comparar"
 * opens a case file and writes the EstudioMes25 figures for each month of a range. "carencia"
 * reads contribution periods from a text file and writes the qualifying-period totals, for
 * retirement or, with --incapacidad, for incapacity. leerOpciones parses the arguments into
 * Opciones; EsCalculadora tells whether they name one of the two commands, and EjecutarCalculadora
 * runs it. Each failure writes a message through Avisos and returns its own exit code (usage,
 * invalid data, unreadable input, database, write).
 */
#include "cli/calculadoras.h"

#include "app/configstore.h"
#include "app/modulodatos.h"
#include "bases/tablabases.h"
#include "calculators/carencia.h"
#include "calculators/carenciainc.h"
#include "calculators/mes25.h"
#include "cases/fichero.h"
#include "cli/escritorjson.h"
#include "common/texts.h"
#include "engine/evaluacion.h"
#include "engine/periodo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>

namespace qv::cli {

namespace {

// The command name is the first positional argument and stays in the list, so each command expects
// exactly two positionals: the name and a file.
const QString kComparar = QStringLiteral("comparar");
const QString kCarencia = QStringLiteral("carencia");

// An empty string means the option was not given. Each command rejects the options that belong to
// the other one.
struct Opciones {
    QString db;
    QString desde, hasta;
    QString fnac, fhcau;
    bool incapacidad = false;
    QStringList posicionales;
};

// Options with a value, and the flag; any other "--" option is a usage error.
std::optional<Opciones> leerOpciones(const QStringList& a)
{
    Opciones o;
    // Member pointers let one loop store every option that takes a value. If an option is
    // repeated, the later value overwrites the earlier one.
    const std::pair<const char*, QString Opciones::*> conValor[] = {{"--db", &Opciones::db},
                                                                    {"--desde", &Opciones::desde},
                                                                    {"--hasta", &Opciones::hasta},
                                                                    {"--fnac", &Opciones::fnac},
                                                                    {"--fhcau", &Opciones::fhcau}};
    for (int i = 0; i < a.size(); ++i) {
        const QString& s = a[i];
        const auto opcion = std::find_if(std::begin(conValor), std::end(conValor),
                                         [&s](const auto& c) { return s == QLatin1String(c.first); });
        if (opcion != std::end(conValor)) {
            // An option that takes a value but comes last, as in "comparar X.BCO --desde", is a
            // usage error.
            if (i + 1 >= a.size())
                return std::nullopt;
            o.*(opcion->second) = a[++i];
        } else if (s == QLatin1String("--incapacidad")) {
            o.incapacidad = true;
        } else if (s.startsWith(QLatin1String("--"))) {
            // Any unknown "--" word makes the whole argument list invalid. Every other word is a
            // positional, whatever its position among the options.
            return std::nullopt;
        } else {
            o.posicionales << s;
        }
    }
    return o;
}

int uso(Avisos& avisos)
{
    avisos.mensaje(
        QStringLiteral("uso: quorvan-calc [--db FICHERO] comparar SUPUESTO.BCO [--desde AAAAMM] [--hasta AAAAMM]\n"
                       "     quorvan-calc carencia --fnac DD/MM/AAAA --fhcau DD/MM/AAAA [--incapacidad] PERIODOS.csv"));
    return kSalidaUso;
}

int noValido(Avisos& avisos, const QString& mensaje)
{
    avisos.mensaje(mensaje);
    return kSalidaNoValido;
}

// The writer's text is parsed again by QJsonDocument only so it can be indented. A failure to
// open, write or flush standard output gives kSalidaEscritura.
int escribir(const EscritorJson& j, Avisos& avisos)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)
        || out.write(QJsonDocument::fromJson(j.texto()).toJson(QJsonDocument::Indented)) < 0 || !out.flush()) {
        avisos.mensaje(QStringLiteral("Fallo en la escritura"));
        return kSalidaEscritura;
    }
    return kSalidaOk;
}

// An amount is written as an object with its formatted text and its number, or as JSON null when
// it has no value.
void importe(EscritorJson& j, const char* nombre, const std::optional<double>& v)
{
    j.clave(nombre);
    if (v)
        j.objeto().campo("texto", formatNumber(*v, u"#,##0.00")).campo("valor", *v).finObjeto();
    else
        j.nulo();
}

// --- comparar ---

// A month "AAAAMM" as an absolute month.
std::optional<int> leerMes(const QString& texto)
{
    // The trimmed text must be exactly six digits with a month from 01 to 12. For example,
    // "202402" gives year 2024 and month 2, while "202413" and "20242" are rejected.
    bool ok = false;
    const int clave = texto.trimmed().toInt(&ok);
    if (!ok || texto.trimmed().size() != 6 || clave % 100 < 1 || clave % 100 > 12)
        return std::nullopt;
    return mesAbsoluto(clave / 100, clave % 100);
}

int comparar(const Opciones& o, Avisos& avisos)
{
    if (o.posicionales.size() != 2 || !o.fnac.isEmpty() || !o.fhcau.isEmpty() || o.incapacidad)
        return uso(avisos);
    std::optional<int> desde;
    std::optional<int> hasta;
    // --desde and --hasta are parsed in turn; the first invalid one stops the command.
    for (const auto& [texto, mes] : {std::pair{&o.desde, &desde}, std::pair{&o.hasta, &hasta}}) {
        if (texto->isEmpty())
            continue;
        *mes = leerMes(*texto);
        if (!*mes)
            return noValido(avisos, QStringLiteral("Mes no válido: %1 (AAAAMM)").arg(*texto));
    }

    auto settings = ConfigStore::userSettings();
    ModuloDatos md(systemPaths(QCoreApplication::applicationDirPath()), *settings, avisos,
                   o.db.isEmpty() ? QString() : QFileInfo(o.db).absoluteFilePath());
    md.DataModuleCreate();
    if (md.BDErronea)
        return kSalidaBaseDatos;

    const QString path = o.posicionales[1];
    Supuesto caso;
    const Apertura a = AbrirSupuesto(caso, path, md.config(), QDate::currentDate());
    if (!a.leido) {
        // value() with the last index gives the last warning of the opening, or an empty string
        // when there are none.
        avisos.mensaje(a.avisos.value(a.avisos.size() - 1));
        return kSalidaEntrada;
    }
    // The opening field rules, the period keys and the refreshed bases must all be in place before
    // EstudioMes25 is built from the case.
    const QStringList cambios = ReglasDeCamposAlAbrir(caso);
    ClavesDelPeriodo(caso);
    Minimos minimos(*md.BD(), md.estimaciones);
    RefrescarBasesDelCaso(caso, minimos);

    EstudioMes25 estudio(*md.BD(), caso, md.estimaciones);
    // Without options the range is January to December of the study's year Y. With only --desde,
    // the end is the later of that month and December of Y: for Y = 2023, --desde 202406 gives
    // 202406 to 202312, which is then refused below as inverted. With only --hasta, the range
    // starts in January of Y.
    const int primero = desde.value_or(mesAbsoluto(estudio.Y, 1));
    const int ultimo =
        hasta.value_or(desde ? std::max(*desde, mesAbsoluto(estudio.Y, 12)) : mesAbsoluto(estudio.Y, 12));
    if (primero > ultimo)
        return noValido(
            avisos,
            QStringLiteral("El mes inicial %1 es posterior al final %2").arg(claveMes(primero), claveMes(ultimo)));
    // Every year the range touches is checked before any month is computed; the first refusal ends
    // the command.
    for (int anyo = primero / 12; anyo <= ultimo / 12; ++anyo) {
        if (auto r = estudio.AnyoPermitido(anyo))
            return noValido(avisos, r->mensaje);
    }

    EscritorJson j;
    j.objeto()
        .campo("file", path)
        .campo("bases", OpcionesBasesMes25().value(estudio.ComboMinReg))
        .campo("desde", claveMes(primero))
        .campo("hasta", claveMes(ultimo));
    j.clave("months").lista();
    for (int mes = primero; mes <= ultimo; ++mes) {
        // The absolute month is turned back into a date with year mes/12 and month mes%12+1, so
        // January of 2024 is 2024*12 and comes back as 1/1/2024.
        const QDate fecha(mes / 12, mes % 12 + 1, 1);
        BaseMes25 b;
        double promedio = 0;
        QChar estado;
        // A ResultadoRegla holding a value is a refusal. The average of the indices is asked for
        // only when the base succeeds, and a refusal in any month drops the whole output, since
        // the JSON is built in memory.
        ResultadoRegla r = estudio.BaseReguladora(fecha, b);
        if (!r)
            r = estudio.PromedioIndices(fecha, promedio, estado);
        if (r)
            return noValido(avisos, claveMes(mes) + QStringLiteral(": ") + r->mensaje);
        j.objeto().campo("mes", claveMes(mes)).campo("fecha", formatDate(fecha));
        importe(j, "LBaseReguladora", b.base);
        j.campo("regla", b.regla).campo("reglaAplicada", b.reglaCorta());
        importe(j, "LBaseNueva", b.nueva);
        importe(j, "LBaseAnterior", b.anterior);
        j.campo("promedioIndices", promedio)
            .campo("LPromedioIndices", formatNumber(promedio, u"#,##0.0000"))
            .campo("estadoIPC", b.estado.isNull() ? QString() : QString(b.estado))
            .finObjeto();
    }
    // The messages join the warnings from opening the file, the field changes made by the opening
    // rules and the study's own warnings.
    j.finLista()
        .campo("mensajes", a.avisos + cambios + estudio.avisos())
        .campo("valid", true)
        .clave("reason")
        .nulo()
        .finObjeto();
    return escribir(j, avisos);
}

// --- carencia ---

// The periods file: one "desde;hasta;coeficiente" a line (General regime, the
// coefficient in thousandths of full time); blank lines are skipped.
ResultadoRegla leerPeriodos(const QString& path, const QDate& fhcau, CalculadoraCarencia& c, bool& legible)
{
    QFile f(path);
    // legible tells the caller whether the failure was opening the file (input error) or its
    // content (invalid data).
    legible = f.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!legible)
        return Rechazo{QStringLiteral("No se puede leer el fichero ") + path, {}};
    int linea = 0;
    int periodos = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString texto = in.readLine();
        // Blank lines are still counted, so the line number in a message matches the line in the
        // file.
        ++linea;
        if (texto.trimmed().isEmpty())
            continue;
        const QString donde = QStringLiteral("Línea %1: ").arg(linea);
        const QStringList campos = texto.split(QLatin1Char(';'));
        if (campos.size() != 3)
            return Rechazo{donde + QStringLiteral("se esperaba desde;hasta;coeficiente"), {}};
        EntradaPeriodo e;
        e.F1ini = campos[0].trimmed();
        e.F1fin = campos[1].trimmed();
        e.Coef1 = campos[2].trimmed();
        CifrasPeriodo cifras;
        PeriodoCotizado p;
        // Each line must pass both PeriodoDeEntrada and SalirF1fin. The first refusal rejects the
        // whole file, prefixed with the line number.
        ResultadoRegla r = PeriodoDeEntrada(e, fhcau, cifras, p);
        if (!r)
            r = SalirF1fin(e, fhcau, cifras);
        if (r)
            return Rechazo{donde + r->mensaje, {}};
        c.anyadir(p);
        ++periodos;
    }
    // A file that holds only blank lines is rejected too.
    if (periodos == 0)
        return Rechazo{QStringLiteral("El fichero de periodos está vacío: ") + path, {}};
    return std::nullopt;
}

// A qualifying period: the days, the extra-payment days that count, the total
// against the days required, and the window when it has one.
struct Cifras {
    double dias = 0;
    double cuota = 0;
    double total = 0;
    double requeridos = 0;
    bool cumple = false;
    QDate desde, hasta;
};

void escribirCifras(EscritorJson& j, const char* nombre, const Cifras& c)
{
    // The window dates are written only when desde is valid.
    j.clave(nombre).objeto();
    if (c.desde.isValid())
        j.campo("desde", formatDate(c.desde)).campo("hasta", formatDate(c.hasta));
    j.campo("dias", c.dias)
        .campo("diasCuota", c.cuota)
        .campo("total", c.total)
        .campo("requeridos", c.requeridos)
        .campo("cumple", c.cumple)
        .campo("faltan", std::max(c.requeridos - c.total, 0.0))
        .finObjeto();
}

void jubilacion(EscritorJson& j, const CarenciaJubilacion& c)
{
    const TotalesJubilacion& t = c.totales;
    // When the L40 flag is set on the qualifying totals, the days required come from MinimDies of
    // the causal date; otherwise they are DiasCarencia.
    const double requeridos = t.carencia.L40 ? MinimDies(c.FHCau) : DiasCarencia;
    escribirCifras(j, "carencia",
                   {t.carencia.D, t.carencia.contadas, t.carencia.T, requeridos, t.carencia.verde, {}, {}});
    escribirCifras(j, "especifica",
                   {t.especifica.d, t.especifica.contadas, t.especifica.total, DiasCarenciaEspecifica, t.especifica.verde,
                    t.especifica.desde, t.especifica.hasta});
    escribirCifras(j, "sovi", {t.sovi.dias, t.sovi.cuota, t.sovi.total, kDiasSovi, t.sovi.verde, {}, {}});
    // Retirement qualifies only when both the general and the specific period are met; SOVI is
    // reported but not part of this verdict.
    j.campo("cumple", t.carencia.verde && t.especifica.verde)
        .campo("porcentaje", t.resumen.porcentaje)
        .campo("LPorcentaje", t.resumen.LPorcentaje);
}

void incapacidad(EscritorJson& j, const CarenciaIncapacidad& c)
{
    const TotalesIncapacidad& t = c.totales;
    j.campo("edad", c.textoEdad());
    escribirCifras(j, "carencia", {t.D, t.C, t.T, double(c.requerida.generica), t.verde, {}, {}});
    escribirCifras(j, "especifica",
                   {t.dEsp, t.cEsp, t.totalEsp, double(c.requerida.especifica), t.verdeEsp, t.desde, t.hasta});
    j.campo("cumple", t.cumple).campo("veredicto", t.LVeredicto);
}

int carencia(const Opciones& o, Avisos& avisos)
{
    if (o.posicionales.size() != 2 || o.fnac.isEmpty() || o.fhcau.isEmpty() || !o.desde.isEmpty() || !o.hasta.isEmpty())
        return uso(avisos);
    const auto fhcau = parseDate(o.fhcau);
    if (!fhcau)
        return noValido(avisos, QStringLiteral("Fecha incorrecta: ") + o.fhcau);
    // A causal date later than UltimoHechoCalculadoras of today is refused before any period is
    // read.
    const QDate ultimo = UltimoHechoCalculadoras(QDate::currentDate());
    if (*fhcau > ultimo)
        return noValido(avisos, AvisoUltimoHecho(ultimo, false));

    // c owns the calculator. Exactly one of jub and inc is set, and it gives access to the
    // concrete type's own methods.
    std::unique_ptr<CalculadoraCarencia> c;
    CarenciaJubilacion* jub = nullptr;
    CarenciaIncapacidad* inc = nullptr;
    QStringList avisosFechas;
    if (o.incapacidad) {
        c = std::make_unique<CarenciaIncapacidad>();
        inc = static_cast<CarenciaIncapacidad*>(c.get());
        inc->tomarDelCaso(formatDate(*fhcau), QString(), avisosFechas);
    } else {
        c = std::make_unique<CarenciaJubilacion>();
        jub = static_cast<CarenciaJubilacion*>(c.get());
        // The third argument is true when the causal date is on or after 1 January 2008.
        jub->tomarDelCaso(formatDate(*fhcau), QString(), *fhcau >= QDate(2008, 1, 1), avisosFechas);
    }
    QString fnac = o.fnac;
    ResultadoRegla r = inc ? inc->SalirFNac(fnac) : jub->SalirFNac(fnac);
    // The birth date is checked by the calculator first; only when it is accepted must it come
    // before the causal date.
    if (!r && !(c->FNac < c->FHCau))
        r = Rechazo{QStringLiteral("La fecha de nacimiento debe ser anterior al hecho causante"), {}};
    if (r)
        return noValido(avisos, r->mensaje);

    bool legible = true;
    if (auto e = leerPeriodos(o.posicionales[1], c->FHCau, *c, legible)) {
        avisos.mensaje(e->mensaje);
        // An unreadable file gives the input exit code, and bad content gives the invalid-data
        // code.
        return legible ? kSalidaNoValido : kSalidaEntrada;
    }
    if (auto e = c->calcular())
        return noValido(avisos, e->mensaje);

    EscritorJson j;
    j.objeto()
        .campo("file", o.posicionales[1])
        .campo("prestacion", inc ? QStringLiteral("incapacidad") : QStringLiteral("jubilacion"))
        .campo("FNac", formatDate(c->FNac))
        .campo("FHCau", formatDate(c->FHCau))
        .campo("CKL40", c->CKL40)
        .campo("parcialComoCompleto", ParcialComoCompleto(c->FHCau))
        .campo("periodos", c->PC.cuenta());
    if (inc)
        incapacidad(j, *inc);
    else
        jubilacion(j, *jub);
    j.campo("valid", true).clave("reason").nulo().finObjeto();
    return escribir(j, avisos);
}

}  // namespace

bool EsCalculadora(const QStringList& argumentos)
{
    // Options that fail to parse count as no calculator.
    const auto o = leerOpciones(argumentos);
    const QString orden = o && !o->posicionales.isEmpty() ? o->posicionales.first() : QString();
    return orden == kComparar || orden == kCarencia;
}

int EjecutarCalculadora(const QStringList& argumentos, Avisos& avisos)
{
    const auto o = leerOpciones(argumentos);
    if (!o || o->posicionales.isEmpty())
        return uso(avisos);
    // Every first positional other than "comparar" goes to carencia. When EsCalculadora has been
    // checked first, that can only be "carencia".
    return o->posicionales.first() == kComparar ? comparar(*o, avisos) : carencia(*o, avisos);
}

}  // namespace qv::cli

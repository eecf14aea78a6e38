/*
 * Converts between a case and its file record. AbrirSupuesto reads at most one record plus one
 * byte and picks the layout from the version text, then hands the bytes to Leer or Leer_v5. Each
 * of those resets the case with Nuevo, decodes the record, and copies the identity and period
 * fields first. It then reruns the period recomputations before reading the remaining fields. A
 * field that must be an integer but is not throws CampoErroneo, which turns into a read-failure
 * message. Saving goes the other way: ValidarParaGuardar repairs or refuses, fichaDeSupuesto
 * builds the texts, and Grabar encodes them and hands the bytes to guardarSeguro.
 */
#include "cases/fichero.h"

#include "cases/nuevo.h"
#include "common/texts.h"
#include "common/version.h"
#include "engine/parametroslegales.h"
#include "engine/periodo.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qv {

namespace {

using C = CampoFicha;

// Messages built from this one have the file path appended.
const QString kFalloLectura = QStringLiteral("Fallo en la lectura: ");
const QString kFalloEscritura = QStringLiteral("Fallo en la escritura");
const QString kArchivoVacio = QStringLiteral("Error final de archivo: el supuesto está vacío");

// A field that must hold an integer did not: the record is not a case.
struct CampoErroneo {};

// Trims first, so " 7" parses as 7. A blank or non-numeric text throws, and Leer and Leer_v5 catch
// that and report a read failure.
int entero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw CampoErroneo();
    return n;
}

// Unlike enteroAcotado, a value out of range fails the read: ComboRegimen "5" against 0..4 throws
// instead of becoming 4.
int enteroEntre(const QString& texto, int minimo, int maximo)
{
    const int n = entero(texto);
    if (n < minimo || n > maximo)
        throw CampoErroneo();
    return n;
}

// Spin inputs bring an out-of-range value back within their limits.
int enteroAcotado(const QString& texto, int minimo, int maximo)
{
    // For example, DesdeAny "1950" becomes 1967. A text that is not an integer still throws
    // through entero.
    return std::clamp(entero(texto), minimo, maximo);
}

// Only the exact text "S" is true; "s", " S" and an empty text all read as false.
bool bandera(const QString& texto)
{
    return texto == QLatin1String("S");
}

// The "N" written for false is read back as false by bandera.
QString textoBandera(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

// Adds a trailing slash so a file name can be appended directly: "/a/b/x.sup" gives "/a/b/".
QString carpetaDe(const QString& path)
{
    QString dir = QFileInfo(path).absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// The complement block: flag, children (2), severe-disability amount (7),
// childcare children (2), childcare days (4), then the options of the law in
// force from 2022, one character each (a space is the default, as older files
// hold): delay complement ("1" lump sum, "2" mixed), "S" for the gap months of
// DT 41ª, "S" for art. 208.3, "S" for DT 34ª.3; spaces up to 50 characters.
constexpr int kPosDemora = 16;
// The delay option sits at 16 because 1+2+7+2+4 characters precede it; the three flags follow at
// 17, 18 and 19.
constexpr int kPosLagunasDT41 = 17;
constexpr int kPosSubsidio208 = 18;
constexpr int kPosDT34_3 = 19;

// A block too short for a position reads the default. The delay index is guarded by size, and
// mid() past the end gives an empty text that never equals "S". Any delay character other than '1'
// or '2', a space included, gives kDemoraPorcentaje.
void leerOpcionesLey2022(Supuesto& caso, const QString& bloque)
{
    const QChar demora = bloque.size() > kPosDemora ? bloque[kPosDemora] : QLatin1Char(' ');
    caso.RDemora = demora == QLatin1Char('1')   ? kDemoraTantoAlzado
                   : demora == QLatin1Char('2') ? kDemoraMixta
                                                : kDemoraPorcentaje;
    caso.CKLagunasDT41 = bloque.mid(kPosLagunasDT41, 1) == QLatin1String("S");
    caso.CKSubsidio208 = bloque.mid(kPosSubsidio208, 1) == QLatin1String("S");
    caso.CKDT34_3 = bloque.mid(kPosDT34_3, 1) == QLatin1String("S");
}

// Always four characters. Any RDemora other than the lump-sum or mixed values is written as a
// space, which leerOpcionesLey2022 reads back as kDemoraPorcentaje.
QString textoOpcionesLey2022(const Supuesto& caso)
{
    const QChar demora = caso.RDemora == kDemoraTantoAlzado ? QLatin1Char('1')
                         : caso.RDemora == kDemoraMixta     ? QLatin1Char('2')
                                                            : QLatin1Char(' ');
    return QString(demora) + (caso.CKLagunasDT41 ? QLatin1Char('S') : QLatin1Char(' '))
           + (caso.CKSubsidio208 ? QLatin1Char('S') : QLatin1Char(' '))
           + (caso.CKDT34_3 ? QLatin1Char('S') : QLatin1Char(' '));
}

// Sets CompMatHabilitado in every case. An empty block gives zero children and a zero amount. The
// childcare fields and the 2022 options are then read from the same block.
void leerComplemento(Supuesto& caso, const QString& bloque)
{
    caso.CompMatHabilitado = true;
    caso.CKCompMat = bloque.left(1) == QLatin1String("S");
    if (!bloque.isEmpty()) {
        const QString hijos = bloque.mid(1, 2);
        caso.EditNumHijos =
            NumeroIndicado::leer(hijos == QLatin1String("  ") ? QStringLiteral("0") : QString::number(entero(hijos)));
        // An amount that does not parse becomes 0 rather than failing the read.
        caso.ImporteCompGI = parseNumber(bloque.mid(3, 7)).value_or(0.0);
    } else {
        caso.EditNumHijos = NumeroIndicado(0);
        caso.ImporteCompGI = 0;
    }
    bool okHijos = false;
    bool okDias = false;
    // Parsed without entero so that bad childcare texts do not fail the read. Both must parse, or
    // both become 0: children "03" with days "    " gives 0 and 0.
    const int hijosCH = bloque.mid(10, 2).trimmed().toInt(&okHijos);
    const int diasCH = bloque.mid(12, 4).trimmed().toInt(&okDias);
    caso.ENumHijos = NumeroIndicado::leer(okHijos && okDias ? QString::number(hijosCH) : QStringLiteral("0"));
    caso.ECotDiasCH = NumeroIndicado::leer(okHijos && okDias ? QString::number(diasCH) : QStringLiteral("0"));
    leerOpcionesLey2022(caso, bloque);
}

// Numbers are zero-padded and cut from the right to their widths, so 123 children would be written
// as "23". leftJustified pads the block to 50 characters but does not cut a longer one.
QString textoComplemento(const Supuesto& caso)
{
    // The amount has seven characters in the block; no real complement reaches
    // 10.000 a month, but a larger one must not run into the next fields.
    const double importe = std::clamp(caso.ImporteCompGI, 0.0, 9999.99);
    QString bloque = textoBandera(caso.CKCompMat)
                     + QStringLiteral("%1").arg(int(caso.EditNumHijos.leido()), 2, 10, QLatin1Char('0')).right(2)
                     + formatNumber(importe, u"0000.00")
                     + QStringLiteral("%1").arg(int(caso.ENumHijos.leido()), 2, 10, QLatin1Char('0')).right(2)
                     + formatNumber(caso.ECotDiasCH.leido(), u"0000").right(4) + textoOpcionesLey2022(caso);
    return bloque.leftJustified(50, QLatin1Char(' '));
}

// Copies months 1 through kMaxMeses, each text parsed by the reader of its own type.
void moverBases(Supuesto& caso, Ficha& f)
{
    for (int k = 1; k <= kMaxMeses; ++k) {
        caso.Bases[k] = NumeroIndicado::leer(f.Bases[k]);
        caso.TipoBase[k] = TipoBaseMes::leer(f.TipoBase[k]);
        caso.MonedaBase[k] = MonedaMes::leer(f.MonedaBase[k]);
    }
}

// The fields common to both layouts, up to the period, in the order that their
// recomputations need.
void leerIdentidadYPeriodo(Supuesto& caso, const Ficha& f)
{
    caso.numexp = f[C::numexp];
    caso.Nombre = f[C::Nombre];
    caso.Dni = f[C::Dni];
    caso.Naf = f[C::Naf];
    caso.FNac = FechaIndicada::leer(f[C::FNac]);
    caso.EditDiasCot = NumeroIndicado::leer(f[C::EditDiasCot]);
    caso.EditAnysCot = NumeroIndicado::leer(f[C::EditAnysCot]);
    caso.ComboPresta = enteroEntre(f[C::ComboPresta], 0, 1);
    caso.ComboRegimen = enteroEntre(f[C::ComboRegimen], 0, 4);
    caso.Observaciones = f[C::Observaciones];
    caso.Observaciones2 = f[C::Observaciones2];
    caso.PrimMes = MesIndicado::leer(f[C::PrimMes]);
    caso.UltMes = MesIndicado::leer(f[C::UltMes]);
    caso.FHCau = FechaIndicada::leer(f[C::FHCau]);
    // A DesdeMes outside 0..11, or a NumMeses outside 1..kMaxMeses, fails the read. DesdeAny and
    // Mas65 are clamped instead.
    caso.DesdeMes = enteroEntre(f[C::DesdeMes], 0, 11);
    caso.DesdeAny = enteroAcotado(f[C::DesdeAny], 1967, 2050);
    caso.NumMeses = enteroEntre(f[C::NumMeses], 1, kMaxMeses);
    // Only required to be an integer; no range is checked here.
    caso.SinAct = entero(f[C::SinAct]);
    caso.Divisor = NumeroIndicado::leer(f[C::Divisor]);
    caso.ComboMinReg = enteroEntre(f[C::ComboMinReg], 0, 9);
    caso.Mutualista = bandera(f[C::Mutualista]);
    caso.CKConyuge = bandera(f[C::CKConyuge]);
    caso.Cese = enteroEntre(f[C::Cese], 0, 1);
    caso.ValeMasde65 = bandera(f[C::ValeMasde65]);
    caso.Mas65 = enteroAcotado(f[C::Mas65], 0, 40);
    caso.FCrea = FechaIndicada::leer(f[C::FCrea]);
    caso.FUAct = FechaIndicada::leer(f[C::FUAct]);
}

// The period once more with its recomputations, keeping the file's months and
// months without updating. Returns the refusal of the period check.
ResultadoRegla recomputarPeriodo(Supuesto& caso)
{
    // Both values are saved because the file's values are put back after DesdeMesChange, whatever
    // it left in them. On a refusal the function returns early, and NumMeses and SinAct stay as
    // DesdeMesChange left them.
    const int numMeses = caso.NumMeses;
    const int sinAct = caso.SinAct;
    if (ResultadoRegla r = DesdeMesChange(caso))
        return r;
    caso.NumMeses = numMeses;
    NumMesesChange(caso);
    caso.SinAct = sinAct;
    SinActChange(caso);
    return std::nullopt;
}

// Mirrors fichaDeSupuesto, which writes these with generalNumber and leaves LComp and
// LPensionFinal empty when they hold no value.
void leerResultados(Supuesto& caso, const Ficha& f)
{
    caso.LPA = readNumber(f[C::LPA]);
    caso.LComp = readNumber(f[C::LComp]);
    caso.LPensionFinal = readNumber(f[C::LPensionFinal]);
}

void leerImpuesto(Supuesto& caso, const Ficha& f)
{
    caso.EMesPen = NumeroIndicado::leer(f[C::EMesPen]);
    // A year outside 2000..2999 is clamped, not refused.
    caso.EAnyPen = enteroAcotado(f[C::EAnyPen], 2000, 2999);
    caso.EPensionF = NumeroIndicado::leer(f[C::EPensionF]);
    caso.EIRPFPOR = NumeroIndicado::leer(f[C::EIRPFPOR]);
}

// NombreFichero keeps the extension; DirectorioFichero ends in a slash.
void identidadFichero(Supuesto& caso, const QString& path)
{
    caso.NombreFichero = QFileInfo(path).fileName();
    caso.DirectorioFichero = carpetaDe(path);
}

// The version is compared as text. For example, "4.2" sorts before "5" and gets the conversion
// message, while "7.7.13" gets the plain read failure.
std::optional<QString> errorDeLectura(const QString& version, const QString& path)
{
    if (version < QLatin1String("5"))
        return QStringLiteral(
                   "Archivo de una versión anterior, debe ser convertido\n\rArchivo->Convertir supuestos... ")
               + path;
    return kFalloLectura + path;
}

// The file keeps the income-tax box in euros, as its amounts are shown.
QString enEuros(const Supuesto& caso, const QString& importe)
{
    if (caso.CKTodoEuros)
        return importe;
    return formatNumber(readNumber(importe) / kPesetasEuro, u"##0.00");
}

}  // namespace

// Missing parts count as 0, so "7.7" equals "7.7.0" and is not later. "7.8" against "7.7.13" stops
// at the second part, where 8 > 7, and gives true. A non-numeric part of `version` returns false
// when reached; a non-numeric part of kVersionPrograma counts as 0.
bool versionPosterior(const QString& version)
{
    const QStringList partes = version.split(QLatin1Char('.'));
    const QStringList programa = kVersionPrograma.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(partes.size(), programa.size()); ++i) {
        bool ok = true;
        const int n = i < partes.size() ? partes[i].toInt(&ok) : 0;
        if (!ok)
            return false;
        const int m = i < programa.size() ? programa[i].toInt() : 0;
        if (n != m)
            return n > m;
    }
    return false;
}

// Reads only the 8 bytes that versionFicha needs.
QString ComprobarVersion(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return versionFicha(f.read(8));
}

// The reset comes first, so fields the file does not touch keep Nuevo's values. The folder is set
// before any check, so a failed read still keeps it.
std::optional<QString> Leer(Supuesto& caso, QByteArrayView bytes, const QString& path, const Configuracion& config,
                            const QDate& hoy)
{
    Nuevo(caso, config, hoy);
    caso.DirectorioFichero = carpetaDe(path);
    if (bytes.isEmpty())
        return kArchivoVacio;
    const QString version = versionFicha(bytes);
    // decodificarFicha needs exactly one current record, so bytes of V5 length fail here.
    auto f = decodificarFicha(bytes, FormatoFicha::Actual);
    if (!f)
        return errorDeLectura(version, path);
    try {
        leerIdentidadYPeriodo(caso, *f);
        // The refusal's own message is dropped here; Leer_v5 returns it instead.
        if (recomputarPeriodo(caso))
            return errorDeLectura(version, path);
        caso.Rentas = NumeroIndicado::leer((*f)[C::Rentas]);
        caso.REMar = bandera((*f)[C::REMar]);
        caso.ProrrateoCoef = bandera((*f)[C::ProrrateoCoef]);
        caso.EditCoefREM = NumeroIndicado::leer((*f)[C::EditCoefREM]);
        caso.CKAplicaL40 = bandera((*f)[C::CKAplicaL40]);
        caso.CKExcep162 = bandera((*f)[C::CKExcep162]);
        // A valid Legislacion code further down overrides this. Any other code leaves CKL40's
        // choice, or Nuevo's default.
        if (bandera((*f)[C::CKL40]))
            caso.legislacion = Legislacion::L40;
        caso.Mas65L40 = enteroAcotado((*f)[C::Mas65L40], 0, 40);
        // The highest band marked wins: with _1 and _3 both "S" the result is 3.
        caso.R65L40 = bandera((*f)[C::R65L40_3])   ? 3
                      : bandera((*f)[C::R65L40_2]) ? 2
                      : bandera((*f)[C::R65L40_1]) ? 1
                                                   : 0;
        leerResultados(caso, *f);
        caso.EditAnysCotL40 = NumeroIndicado::leer((*f)[C::EditAnysCotL40]);
        caso.EditMesosCotL40 = NumeroIndicado::leer((*f)[C::EditMesosCotL40]);
        caso.ESumCar = NumeroIndicado::leer((*f)[C::ESumCar]);
        caso.ComboSitFamiliar = enteroEntre((*f)[C::ComboSitFamiliar], 0, 2);
        const QString codigo = (*f)[C::Legislacion];
        if (codigo == QLatin1String("0"))
            caso.legislacion = Legislacion::LA40;
        else if (codigo == QLatin1String("1"))
            caso.legislacion = Legislacion::L40;
        else if (codigo == QLatin1String("2"))
            caso.legislacion = Legislacion::L27;
        caso.CKMili = bandera((*f)[C::CKMili]);
        caso.EditMili = NumeroIndicado::leer((*f)[C::EditMili]);
        const QString banda = (*f)[C::BandaL27];
        // An empty text, which is written when R65L27 is 0, or any other text gives 0.
        caso.R65L27 = banda == QLatin1String("1")   ? 1
                      : banda == QLatin1String("2") ? 2
                      : banda == QLatin1String("3") ? 3
                                                    : 0;
        caso.Mas65L27 = enteroAcotado((*f)[C::Mas65L27], 0, 40);
        leerComplemento(caso, (*f)[C::Complemento]);
        moverBases(caso, *f);
        leerImpuesto(caso, *f);
    } catch (const CampoErroneo&) {
        return errorDeLectura(version, path);
    }
    // Set only after every field has been read, so the remembered months match the file. A failed
    // read skips this.
    caso.UltMesMemoria = caso.UltMes;
    caso.PrimMesMemoria = caso.PrimMes;
    identidadFichero(caso, path);
    caso.Modificado = false;
    return std::nullopt;
}

// Same flow as Leer for the previous layout, followed by defaults for the fields that layout
// lacks.
std::optional<QString> Leer_v5(Supuesto& caso, QByteArrayView bytes, const QString& path, const Configuracion& config,
                               const QDate& hoy)
{
    Nuevo(caso, config, hoy);
    caso.DirectorioFichero = carpetaDe(path);
    if (bytes.isEmpty())
        return kArchivoVacio;
    auto f = decodificarFicha(bytes, FormatoFicha::V5);
    if (!f)
        return kFalloLectura + path;
    try {
        caso.FHCau = FechaIndicada::leer((*f)[C::FHCau]);
        leerIdentidadYPeriodo(caso, *f);
        if (caso.FNac.esEnBlanco()) {
            // The file kept an age instead of a birth date: the birthday is put on
            // the day and month of the causing event.
            const QString fh = (*f)[C::FHCau];
            // The date text is read as dd/mm/yyyy by its offsets. FHCau "15/06/2020" with Edad
            // "60" gives 15/06/1960. An impossible birthday falls back to 1 March: 29/02/2020 with
            // age 61 gives 01/03/1959, as 1959 is not a leap year.
            const int anyo = entero(fh.mid(6, 4)) - entero((*f)[C::Edad]);
            QDate nacimiento(anyo, entero(fh.mid(3, 2)), entero(fh.mid(0, 2)));
            if (!nacimiento.isValid())
                nacimiento = QDate(anyo, 3, 1);
            caso.FNac = FechaIndicada(nacimiento);
        }
        // Unlike Leer, the refusal's own message is returned.
        if (ResultadoRegla r = recomputarPeriodo(caso))
            return r->mensaje;
        caso.Rentas = NumeroIndicado::leer((*f)[C::Rentas]);
        caso.REMar = bandera((*f)[C::REMar]);
        caso.ProrrateoCoef = bandera((*f)[C::ProrrateoCoef]);
        caso.EditCoefREM = NumeroIndicado::leer((*f)[C::EditCoefREM]);
        const bool l40 = bandera((*f)[C::CKL40]);
        caso.CKAplicaL40 = l40;
        if (l40)
            caso.legislacion = Legislacion::L40;
        caso.Mas65L40 = enteroAcotado((*f)[C::Mas65L40], 0, 40);
        caso.R65L40 = bandera((*f)[C::R65L40_3])   ? 3
                      : bandera((*f)[C::R65L40_2]) ? 2
                      : bandera((*f)[C::R65L40_1]) ? 1
                                                   : 0;
        leerResultados(caso, *f);
        moverBases(caso, *f);
        leerImpuesto(caso, *f);

        // Fields the previous layout did not have.
        const double dias = caso.EditDiasCot.leido();
        // Splits the day count into whole DiasAnyo years, then whole DiasMes months of the
        // remainder.
        const int anys = int(dias / DiasAnyo);
        caso.EditAnysCotL40 = NumeroIndicado::leer(QString::number(anys));
        caso.EditMesosCotL40 = NumeroIndicado::leer(QString::number(int((dias - anys * DiasAnyo) / DiasMes)));
        caso.ESumCar = NumeroIndicado(0);
        if (caso.CKConyuge)
            caso.ComboSitFamiliar = 1;
        caso.CKExcep162 = false;
        // Every V5 case ends under L40, whatever CKL40 held. CKAplicaL40 then depends only on
        // FHCau: it is true on or after kInicioLey27_2011, and false when the date is blank.
        caso.legislacion = Legislacion::L40;
        const auto fhcau = caso.FHCau.fecha();
        caso.CKAplicaL40 = fhcau && *fhcau >= kInicioLey27_2011;
        caso.CKMili = false;
        caso.EditMili = NumeroIndicado(365);
        caso.R65L27 = 0;
        caso.Mas65L27 = 0;
    } catch (const CampoErroneo&) {
        return kFalloLectura + path;
    }
    caso.UltMesMemoria = caso.UltMes;
    caso.PrimMesMemoria = caso.PrimMes;
    identidadFichero(caso, path);
    caso.Modificado = false;
    return std::nullopt;
}

// A later version or an unopenable file returns before anything is read. Any other path goes
// through Leer or Leer_v5, which reset the case.
Apertura AbrirSupuesto(Supuesto& caso, const QString& path, const Configuracion& config, const QDate& hoy)
{
    Apertura a;
    QFile file(path);
    if (!file.exists()) {
        a.avisos << QStringLiteral("Este supuesto no existe");
        return a;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        a.avisos << QStringLiteral("No se puede abrir el archivo");
        return a;
    }
    // No record is larger; reading more would only load a foreign file.
    const QByteArray bytes = file.read(kLargoFicha + 1);
    const QString version = versionFicha(bytes);
    if (versionPosterior(version)) {
        // Its layout is unknown here: the case on screen stays as it is.
        a.avisos << QStringLiteral("Este supuesto es de una versión posterior del programa: ") + version
                        + QStringLiteral("\n\rActualice el programa para poder abrirlo.");
        return a;
    }
    std::optional<QString> error;
    // An empty file goes to Leer, which resets the case and reports kArchivoVacio.
    if (bytes.isEmpty()) {
        error = Leer(caso, bytes, path, config, hoy);
    } else if (version < kVersionMinSupuestos) {
        a.formato = FormatoFicha::V5;
        // A record without a version text is no case of an earlier version.
        if (!version.isEmpty())
            a.avisos << QStringLiteral("Este supuesto es de una versión anterior: ") + version
                            + QStringLiteral(
                                "\n\rSi lo guarda con el mismo nombre no podrá recuperarlo\n\rcon una versión anterior "
                                "del programa.");
        error = Leer_v5(caso, bytes, path, config, hoy);
    } else {
        error = Leer(caso, bytes, path, config, hoy);
    }
    // The file name is cleared so the failed case is not saved over the file, while the folder set
    // by Leer stays. a.formato keeps V5 even on failure.
    if (error) {
        a.avisos << *error;
        caso.NombreFichero.clear();
    }
    a.leido = !error;
    return a;
}

// Only the two dates can refuse, and `campo`, when given, receives the field at fault. Everything
// else is repaired in place.
std::optional<QString> ValidarParaGuardar(Supuesto& caso, Campo* campo)
{
    auto rechazo = [&](Campo cual, const QString& texto) {
        if (campo)
            *campo = cual;
        return std::optional<QString>(texto);
    };
    const bool sinFecha = caso.FNac.sinEscribir();
    if (sinFecha)
        caso.FNac = FechaIndicada::enBlanco();
    else if (!caso.FNac.fecha())
        return rechazo(Campo::FechaNacimiento, QStringLiteral("Fecha de nacimiento inválida"));
    if (!caso.FHCau.fecha())
        return rechazo(Campo::HechoCausante, QStringLiteral("Fecha del hecho causante inválida"));

    // A non-integer number of children also clears CKCompMat.
    if (!caso.EditNumHijos.entero()) {
        caso.EditNumHijos = NumeroIndicado(0);
        caso.CKCompMat = false;
    }
    // The childcare pair is zeroed together, matching leerComplemento's both-or-none reading.
    if (!caso.ENumHijos.entero() || !caso.ECotDiasCH.entero()) {
        caso.ENumHijos = NumeroIndicado(0);
        caso.ECotDiasCH = NumeroIndicado(0);
    }
    // The three contribution counts are zeroed together if any one of them is not an integer.
    if (!caso.EditDiasCot.entero() || !caso.EditAnysCotL40.entero() || !caso.EditMesosCotL40.entero()) {
        caso.EditDiasCot = NumeroIndicado(0);
        caso.EditAnysCotL40 = NumeroIndicado(0);
        caso.EditMesosCotL40 = NumeroIndicado(0);
    }
    return std::nullopt;
}

// Constante3 is always "3", and FUAct takes `hoy`, not the case's date. CKL40 and Legislacion are
// both written, and Leer reads both, with Legislacion taking precedence.
Ficha fichaDeSupuesto(const Supuesto& caso, const QDate& hoy)
{
    Ficha f;
    f[C::Version] = kVersionPrograma;
    f[C::numexp] = caso.numexp;
    f[C::Nombre] = caso.Nombre;
    f[C::Dni] = caso.Dni;
    f[C::Naf] = caso.Naf;
    f[C::FNac] = caso.FNac.texto();
    f[C::Edad] = QString::number(caso.EditEdad.anys);
    f[C::EditDiasCot] = caso.EditDiasCot.texto();
    f[C::EditAnysCot] = caso.EditAnysCot.texto();
    f[C::ComboPresta] = QString::number(caso.ComboPresta);
    f[C::Constante3] = QStringLiteral("3");
    f[C::ComboRegimen] = QString::number(caso.ComboRegimen);
    f[C::Observaciones] = caso.Observaciones;
    f[C::Observaciones2] = caso.Observaciones2;
    f[C::PrimMes] = caso.PrimMes.texto();
    f[C::UltMes] = caso.UltMes.texto();
    f[C::FHCau] = caso.FHCau.texto();
    f[C::DesdeMes] = QString::number(caso.DesdeMes);
    f[C::DesdeAny] = QString::number(caso.DesdeAny);
    f[C::NumMeses] = QString::number(caso.NumMeses);
    f[C::SinAct] = QString::number(caso.SinAct);
    f[C::Divisor] = caso.Divisor.texto();
    f[C::ComboMinReg] = QString::number(caso.ComboMinReg);
    f[C::Mutualista] = textoBandera(caso.Mutualista);
    f[C::CKConyuge] = textoBandera(caso.CKConyuge);
    f[C::Cese] = QString::number(caso.Cese);
    f[C::ValeMasde65] = textoBandera(caso.ValeMasde65);
    f[C::Mas65] = QString::number(caso.Mas65);
    f[C::FCrea] = caso.FCrea.texto();
    f[C::FUAct] = formatDate(hoy);
    f[C::BaseReguladora] = caso.BaseReguladoraMostrada;
    f[C::Pension] = caso.PensionMostrada;
    f[C::EMesPen] = caso.EMesPen.texto();
    f[C::EAnyPen] = QString::number(caso.EAnyPen);
    // The three amounts go through enEuros; the percentage in EIRPFPOR is written as it is. An
    // empty pension or percentage is written as "0,00".
    f[C::EPensionF] = caso.EPensionF.vacio() ? QStringLiteral("0,00") : enEuros(caso, caso.EPensionF.texto());
    f[C::EIRPFPOR] = caso.EIRPFPOR.vacio() ? QStringLiteral("0,00") : caso.EIRPFPOR.texto();
    f[C::EIRPF] = enEuros(caso, caso.EIRPF.texto());
    f[C::ELiquido] = enEuros(caso, caso.ELiquido.texto());
    f[C::Rentas] = caso.Rentas.texto();
    f[C::REMar] = textoBandera(caso.REMar);
    f[C::ProrrateoCoef] = textoBandera(caso.ProrrateoCoef);
    f[C::EditCoefREM] = caso.EditCoefREM.texto();
    f[C::CKL40] = textoBandera(caso.legislacion == Legislacion::L40);
    f[C::Mas65L40] = QString::number(caso.Mas65L40);
    f[C::R65L40_1] = textoBandera(caso.R65L40 == 1);
    f[C::R65L40_2] = textoBandera(caso.R65L40 == 2);
    f[C::R65L40_3] = textoBandera(caso.R65L40 == 3);
    f[C::LPA] = generalNumber(caso.LPA);
    f[C::LComp] = caso.LComp ? generalNumber(*caso.LComp) : QString();
    f[C::LPensionFinal] = caso.LPensionFinal ? generalNumber(*caso.LPensionFinal) : QString();
    f[C::EditAnysCotL40] = caso.EditAnysCotL40.texto();
    f[C::EditMesosCotL40] = caso.EditMesosCotL40.texto();
    f[C::ESumCar] = caso.ESumCar.texto();
    f[C::ComboSitFamiliar] = QString::number(caso.ComboSitFamiliar);
    f[C::CKAplicaL40] = textoBandera(caso.CKAplicaL40);
    f[C::CKExcep162] = textoBandera(caso.CKExcep162);
    // Any legislation other than LA40 or L40 is written as "2", which Leer reads as L27.
    f[C::Legislacion] = caso.legislacion == Legislacion::LA40  ? QStringLiteral("0")
                        : caso.legislacion == Legislacion::L40 ? QStringLiteral("1")
                                                               : QStringLiteral("2");
    f[C::CKMili] = textoBandera(caso.CKMili);
    f[C::EditMili] = caso.EditMili.texto();
    f[C::BandaL27] = caso.R65L27 > 0 ? QString::number(caso.R65L27) : QString();
    f[C::Mas65L27] = QString::number(caso.Mas65L27);
    f[C::Complemento] = textoComplemento(caso);
    for (int k = 1; k <= kMaxMeses; ++k) {
        f.Bases[k] = caso.Bases[k].texto();
        f.TipoBase[k] = caso.TipoBase[k].texto();
        f.MonedaBase[k] = caso.MonedaBase[k].texto();
    }
    return f;
}

// When the write fails, FUAct, the file name and Modificado stay untouched. The write only counts
// when every byte of the record is written.
std::optional<QString> Grabar(Supuesto& caso, const QString& path, const QDate& hoy)
{
    const QByteArray record = codificarFicha(fichaDeSupuesto(caso, hoy));
    const bool ok = guardarSeguro(path, [&record](QIODevice& d) { return d.write(record) == record.size(); });
    if (!ok)
        return kFalloEscritura;
    // Matches the FUAct that fichaDeSupuesto put in the record.
    caso.FUAct = FechaIndicada(hoy);
    identidadFichero(caso, path);
    caso.Modificado = false;
    return std::nullopt;
}

QString TituloVentana(const Supuesto& caso, bool verCamino)
{
    QString titulo = QStringLiteral("Cálculo de bases reguladoras    ");
    if (caso.NombreFichero.isEmpty())
        return titulo + QStringLiteral("[Nuevo]");
    // Drops the last four characters, so "caso1.abc" gives "[caso1]".
    titulo += QLatin1Char('[') + caso.NombreFichero.left(caso.NombreFichero.size() - 4) + QLatin1Char(']');
    if (verCamino && !caso.DirectorioFichero.isEmpty())
        titulo += QStringLiteral("  en ") + caso.DirectorioFichero;
    return titulo;
}

}  // namespace qv

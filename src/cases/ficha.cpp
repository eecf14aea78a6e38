/*
 * Maps the fixed-layout case record, where each text field is one length byte followed by up to
 * its capacity of CP1252 bytes, so the next field starts at offset + capacity + 1. The current
 * layout and the v5 layout share every field up to byte 323 and differ after it. disposicion
 * builds each layout once. decodificarFicha reads every field and the monthly bases, types and
 * currencies from a record of exactly the layout's length, and codificarFicha always writes the
 * current layout. leerCabecera reads only the header fields the search needs, picking the offsets
 * of FCREA and FUACT by version.
 */
#include "cases/ficha.h"

#include "common/cp1252.h"

#include <vector>

namespace qv {

namespace {

using C = CampoFicha;

// Fields 0..323 are common to both layouts.
const std::vector<PosicionCampo> kComunes = {
    {C::Version, 0, 7},
    {C::numexp, 8, 20},
    {C::Nombre, 29, 45},
    {C::Dni, 75, 12},
    {C::Naf, 88, 15},
    {C::FNac, 104, 10},
    {C::Edad, 115, 2},
    {C::EditDiasCot, 118, 6},
    {C::EditAnysCot, 125, 7},
    {C::ComboPresta, 133, 1},
    {C::Constante3, 135, 1},
    {C::ComboRegimen, 137, 1},
    {C::Observaciones, 139, 70},
    {C::Observaciones2, 210, 70},
    {C::PrimMes, 281, 7},
    {C::UltMes, 289, 7},
    {C::FHCau, 297, 10},
    {C::DesdeMes, 308, 2},
    {C::DesdeAny, 311, 4},
    {C::NumMeses, 316, 3},
    {C::SinAct, 320, 3},
};

// Divisor takes 8 bytes here against 6 in v5, so every later field sits 2 bytes further on.
// Complemento (539, 50) ends at byte 589, just before the months at 590.
std::vector<PosicionCampo> actual()
{
    std::vector<PosicionCampo> v = kComunes;
    const std::vector<PosicionCampo> resto = {
        {C::Divisor, 324, 8},         {C::ComboMinReg, 333, 1},    {C::Mutualista, 335, 1},
        {C::CKConyuge, 337, 1},       {C::Cese, 339, 1},           {C::ValeMasde65, 341, 1},
        {C::Mas65, 343, 2},           {C::FCrea, 346, 10},         {C::FUAct, 357, 10},
        {C::BaseReguladora, 368, 10}, {C::Pension, 379, 10},       {C::EMesPen, 390, 2},
        {C::EAnyPen, 393, 4},         {C::EPensionF, 398, 10},     {C::EIRPFPOR, 409, 8},
        {C::EIRPF, 418, 10},          {C::ELiquido, 429, 10},      {C::Rentas, 440, 10},
        {C::REMar, 451, 1},           {C::ProrrateoCoef, 453, 1},  {C::EditCoefREM, 455, 6},
        {C::CKL40, 462, 1},           {C::Mas65L40, 464, 4},       {C::R65L40_1, 469, 1},
        {C::R65L40_2, 471, 1},        {C::R65L40_3, 473, 1},       {C::LPA, 475, 10},
        {C::LComp, 486, 10},          {C::LPensionFinal, 497, 10}, {C::EditAnysCotL40, 508, 2},
        {C::EditMesosCotL40, 511, 2}, {C::ESumCar, 514, 5},        {C::ComboSitFamiliar, 520, 1},
        {C::CKAplicaL40, 522, 1},     {C::CKExcep162, 524, 1},     {C::Legislacion, 526, 1},
        {C::CKMili, 528, 1},          {C::EditMili, 530, 3},       {C::BandaL27, 534, 1},
        {C::Mas65L27, 536, 2},        {C::Complemento, 539, 50},
    };
    v.insert(v.end(), resto.begin(), resto.end());
    return v;
}

// Reservado (506, 30) ends at byte 536, just before the months at 537.
std::vector<PosicionCampo> v5()
{
    std::vector<PosicionCampo> v = kComunes;
    const std::vector<PosicionCampo> resto = {
        {C::Divisor, 324, 6},        {C::ComboMinReg, 331, 1},     {C::Mutualista, 333, 1}, {C::CKConyuge, 335, 1},
        {C::Cese, 337, 1},           {C::ValeMasde65, 339, 1},     {C::Mas65, 341, 2},      {C::FCrea, 344, 10},
        {C::FUAct, 355, 10},         {C::BaseReguladora, 366, 10}, {C::Pension, 377, 10},   {C::EMesPen, 388, 2},
        {C::EAnyPen, 391, 4},        {C::EPensionF, 396, 10},      {C::EIRPFPOR, 407, 8},   {C::EIRPF, 416, 10},
        {C::ELiquido, 427, 10},      {C::Rentas, 438, 10},         {C::REMar, 449, 1},      {C::ProrrateoCoef, 451, 1},
        {C::EditCoefREM, 453, 6},    {C::CKL40, 460, 1},           {C::Mas65L40, 462, 4},   {C::R65L40_1, 467, 1},
        {C::R65L40_2, 469, 1},       {C::R65L40_3, 471, 1},        {C::LPA, 473, 10},       {C::LComp, 484, 10},
        {C::LPensionFinal, 495, 10}, {C::Reservado, 506, 30},
    };
    v.insert(v.end(), resto.begin(), resto.end());
    return v;
}

// Reads the text at `offset`; false when its length byte exceeds the capacity.
bool leerTexto(QByteArrayView bytes, int offset, int capacidad, QString& texto)
{
    // The length byte is read unsigned (0..255); a length above the capacity marks the record as
    // undecodable.
    const int largo = static_cast<unsigned char>(bytes[offset]);
    if (largo > capacidad)
        return false;
    // Most month types are "-": one shared text instead of hundreds of copies.
    static const QString guion = QStringLiteral("-");
    if (largo == 1 && bytes[offset + 1] == '-')
        texto = guion;
    else
        texto = fromCp1252(bytes.sliced(offset + 1, largo));
    return true;
}

void escribirTexto(QByteArray& bytes, int offset, int capacidad, const QString& texto)
{
    // The text is cut in encoded bytes, so the length byte never exceeds the capacity and
    // leerTexto accepts what was written. Bytes past the text keep the buffer's zeros.
    const QByteArray codigo = toCp1252(texto).left(capacidad);
    bytes[offset] = char(codigo.size());
    for (int i = 0; i < codigo.size(); ++i)
        bytes[offset + 1 + i] = codigo[i];
}

// Each month slot is capacity + 1 bytes, so month k starts at start + (capacity + 1) * (k - 1); in
// the current layout, month 3's base is at 590 + 9 * 2 = 608.
constexpr int kCapBase = 8;
constexpr int kCapTipo = 2;
constexpr int kCapMoneda = 1;

}  // namespace

const std::vector<PosicionCampo>& disposicion(FormatoFicha f)
{
    static const std::vector<PosicionCampo> a = actual();
    static const std::vector<PosicionCampo> b = v5();
    return f == FormatoFicha::Actual ? a : b;
}

PosicionMeses disposicionMeses(FormatoFicha f)
{
    // The three starts are the bases, types and currencies. Each v5 start is 53 bytes below the
    // current one, and each block is 9, then 3, bytes per month.
    return f == FormatoFicha::Actual ? PosicionMeses{590, 4370, 5630} : PosicionMeses{537, 4317, 5577};
}

QString versionFicha(QByteArrayView bytes)
{
    // Fewer than 8 bytes give an empty version, which leerCabecera takes as no header. A length
    // byte above 7 falls back to the 7 raw bytes after it.
    if (bytes.size() < 8)
        return QString();
    QString v;
    if (!leerTexto(bytes, 0, 7, v))
        v = fromCp1252(bytes.sliced(1, 7));
    return v;
}

std::optional<CabeceraSupuesto> leerCabecera(QByteArrayView bytes)
{
    const QString version = versionFicha(bytes);
    if (version.isEmpty())
        return std::nullopt;
    // The version is compared as text. Before "7.0.00", FCREA and FUACT are read at the v5 offsets
    // 344 and 355.
    const bool anterior = version < QLatin1String("7.0.00");
    struct Campo {
        QString CabeceraSupuesto::*destino;
        int offset, capacidad;
    };
    const Campo campos[] = {
        {&CabeceraSupuesto::NUMEXP, 8, 20},
        {&CabeceraSupuesto::NOMBRE, 29, 45},
        {&CabeceraSupuesto::DNI, 75, 12},
        {&CabeceraSupuesto::NAF, 88, 15},
        {&CabeceraSupuesto::FNAC, 104, 10},
        {&CabeceraSupuesto::EDAD, 115, 2},
        {&CabeceraSupuesto::OBSERVACIONES, 139, 70},
        {&CabeceraSupuesto::OBSERVACIONES2, 210, 70},
        {&CabeceraSupuesto::FHCAU, 297, 10},
        {&CabeceraSupuesto::FCREA, anterior ? 344 : 346, 10},
        {&CabeceraSupuesto::FUACT, anterior ? 355 : 357, 10},
    };
    CabeceraSupuesto c;
    c.VERSION = version;
    // Each field needs offset + capacity + 1 bytes present, so a short header fails instead of
    // reading past its end.
    for (const Campo& campo : campos) {
        if (bytes.size() < campo.offset + campo.capacidad + 1
            || !leerTexto(bytes, campo.offset, campo.capacidad, c.*campo.destino))
            return std::nullopt;
    }
    return c;
}

std::optional<Ficha> decodificarFicha(QByteArrayView bytes, FormatoFicha formato)
{
    // Only a record of exactly the layout's length decodes.
    if (bytes.size() != largoFicha(formato))
        return std::nullopt;
    Ficha f;
    for (const PosicionCampo& p : disposicion(formato)) {
        if (!leerTexto(bytes, p.offset, p.capacidad, f[p.campo]))
            return std::nullopt;
    }
    const PosicionMeses m = disposicionMeses(formato);
    // Months are numbered from 1, so index 0 of Bases, TipoBase and MonedaBase is never read or
    // written here.
    for (int k = 1; k <= kMaxMeses; ++k) {
        if (!leerTexto(bytes, m.bases + (kCapBase + 1) * (k - 1), kCapBase, f.Bases[k])
            || !leerTexto(bytes, m.tipos + (kCapTipo + 1) * (k - 1), kCapTipo, f.TipoBase[k])
            || !leerTexto(bytes, m.monedas + (kCapMoneda + 1) * (k - 1), kCapMoneda, f.MonedaBase[k]))
            return std::nullopt;
    }
    return f;
}

QByteArray codificarFicha(const Ficha& f)
{
    // The buffer starts zero-filled, so an empty text leaves its length byte at 0.
    QByteArray bytes(kLargoFicha, '\0');
    for (const PosicionCampo& p : disposicion(FormatoFicha::Actual))
        escribirTexto(bytes, p.offset, p.capacidad, f[p.campo]);
    const PosicionMeses m = disposicionMeses(FormatoFicha::Actual);
    for (int k = 1; k <= kMaxMeses; ++k) {
        escribirTexto(bytes, m.bases + (kCapBase + 1) * (k - 1), kCapBase, f.Bases[k]);
        escribirTexto(bytes, m.tipos + (kCapTipo + 1) * (k - 1), kCapTipo, f.TipoBase[k]);
        escribirTexto(bytes, m.monedas + (kCapMoneda + 1) * (k - 1), kCapMoneda, f.MonedaBase[k]);
    }
    return bytes;
}

}  // namespace qv

#pragma once
// The record of a case file: one fixed-size block of length-prefixed texts
// (a length byte, then the capacity's bytes in Windows-1252), no header, no
// padding. The current layout is read and written; the previous one only read.

#include "modelo/supuesto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace qv {

enum class FormatoFicha { Actual, V5 };

constexpr int kLargoFicha = 6470;    // FichaSupuesto
constexpr int kLargoFichaV5 = 6417;  // FichaSupuestoV5

// The fields of the record, as texts.
enum class CampoFicha {
    Version,
    numexp,
    Nombre,
    Dni,
    Naf,
    FNac,
    Edad,
    EditDiasCot,
    EditAnysCot,
    ComboPresta,
    Constante3,
    ComboRegimen,
    Observaciones,
    Observaciones2,
    PrimMes,
    UltMes,
    FHCau,
    DesdeMes,
    DesdeAny,
    NumMeses,
    SinAct,
    Divisor,
    ComboMinReg,
    Mutualista,
    CKConyuge,
    Cese,
    ValeMasde65,
    Mas65,
    FCrea,
    FUAct,
    BaseReguladora,
    Pension,
    EMesPen,
    EAnyPen,
    EPensionF,
    EIRPFPOR,
    EIRPF,
    ELiquido,
    Rentas,
    REMar,
    ProrrateoCoef,
    EditCoefREM,
    CKL40,
    Mas65L40,
    R65L40_1,
    R65L40_2,
    R65L40_3,
    LPA,
    LComp,
    LPensionFinal,
    EditAnysCotL40,
    EditMesosCotL40,
    ESumCar,
    ComboSitFamiliar,
    CKAplicaL40,
    CKExcep162,
    Legislacion,
    CKMili,
    EditMili,
    BandaL27,
    Mas65L27,
    Complemento,
    Reservado,
    Count
};

struct Ficha {
    std::array<QString, std::size_t(CampoFicha::Count)> campos;
    ArrayMeses<QString> Bases;
    ArrayMeses<QString> TipoBase;
    ArrayMeses<QString> MonedaBase;

    QString& operator[](CampoFicha c) { return campos[std::size_t(c)]; }
    const QString& operator[](CampoFicha c) const { return campos[std::size_t(c)]; }
};

constexpr int largoFicha(FormatoFicha f)
{
    return f == FormatoFicha::Actual ? kLargoFicha : kLargoFichaV5;
}

// Where a field lies in a layout, and how many characters it holds.
struct PosicionCampo {
    CampoFicha campo;
    int offset;
    int capacidad;
};
struct PosicionMeses {
    int bases, tipos, monedas;  // offsets of month 1
};

// The fields of a layout in the order of the record (fields it lacks are absent).
const std::vector<PosicionCampo>& disposicion(FormatoFicha f);
PosicionMeses disposicionMeses(FormatoFicha f);

// The version text of a record: its first 8 bytes read as a text of capacity 7;
// empty when there are fewer bytes.
QString versionFicha(QByteArrayView bytes);

// The fields the case search lists, read from the first bytes of a file.
struct CabeceraSupuesto {
    QString VERSION, NUMEXP, NOMBRE, DNI, NAF, FNAC, EDAD, OBSERVACIONES, OBSERVACIONES2, FHCAU, FCREA, FUACT;
};
// Bytes of a file that hold every header field in either layout.
constexpr int kLargoCabecera = 368;
// The header of a record; the version text says where the creation and save dates
// are. Nothing when a field lies beyond the bytes or its length byte is too large.
std::optional<CabeceraSupuesto> leerCabecera(QByteArrayView bytes);

// One record of the layout; nothing when the bytes are not exactly one record or
// a length byte exceeds the capacity of its field.
std::optional<Ficha> decodificarFicha(QByteArrayView bytes, FormatoFicha formato);

// The record in the current layout. Texts longer than their field are cut, as the
// field holds no more; unused bytes are zero.
QByteArray codificarFicha(const Ficha& ficha);

}  // namespace qv

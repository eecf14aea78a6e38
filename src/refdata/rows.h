#pragma once
// Typed rows of the reference tables. Field names are those of the tables; an
// empty cell is an empty optional (the rules decide what an empty amount means).

#include <QString>
#include <array>
#include <optional>

namespace qv::refdata {

using Amount = std::optional<double>;

struct ControlRow {
    QString VERSIONDB;
    QString VERMINPROG;
    QString TIPO;
};

// One year of a CPI table; month 0 is January. IPC92 has no status letters.
struct IpcRow {
    QString table;
    int ANY = 0;
    std::array<Amount, 12> value;
    std::array<QString, 12> status;  // "D", "P", "E" or empty
};

struct IndicorRow {
    QString BASE;  // surrounding blanks removed
    QString DESDE;
    std::array<double, 12> K{};  // ENE .. DIC
};

struct MinRow {
    QString ANYIMES;
    Amount GEN, AUT, ACA, ACP, EHO, AUT55, OT1, OT2, OT3, MIN1, MIN2, MIN3, TOPE;
    bool EURO = true;
};

struct PensionesRow {
    QString ANYIMES;
    Amount JUB65CC, JUB65SC, JUB65UNI;
    Amount JUBMEN65CC, JUBMEN65SC, JUBMEN65UNI;
    Amount INCAPGICC, INCAPGISC, INCAPGIUNI;
    Amount INCAPABSCC, INCAPABSSC, INCAPABSUNI;
    Amount INCAPTOT6064CC, INCAPTOT6064SC, INCAPTOT6064UNI;
    Amount INCAPTOTM60CC, INCAPTOTM60SC, INCAPTOTM60UNI;
    Amount SOVI, PENMAX, SMI, NOCONTRIB1, NOCONTRIB2;
};

struct FactorRow {
    QString ANYMES;
    Amount FACTOR;
    bool DEFINITIVO = false;
};

struct EstimaLinealRow {
    double EstIPC = 0;
    double EstMinCot = 0;
    double EstTopeCot = 0;
    double EstTopePension = 0;
    double EstMinPension = 0;
    bool Actualizar = false;
};

struct IrpfRow {
    QString ANY;
    QString WEBAEAT;
};

struct DatosRow {
    int NUM = 0;
    QString NOMBRE, HOST, USUARIO, PASSWORD, DIRECTORIO, PAG_WEB, DIR_CORREO, PAG_WEB_DOWN;
};

}  // namespace qv::refdata

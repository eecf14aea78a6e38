#pragma once
// The qualifying-period calculator of permanent total or absolute incapacity
// ("Cálculo carencia Incapacidad Total/Absoluta"): the days the worker has, the
// generic and specific days the age asks for, and the assimilated contribution
// that may follow the last period.

#include "calculators/carencia.h"

namespace qv {

// Days the qualifying period asks at an age of `anys` years and `meses` months.
struct CarenciaRequerida {
    int generica = 0;
    int especifica = 0;
};
// Before Law 40/2007; refused under 16 and over 70.
ResultadoRegla CarenciaInvalidez(int anys, int meses, CarenciaRequerida& requerida);
// Under Law 40/2007: the young count a third of their working life, up to 31.
ResultadoRegla CarenciaInvalidez40(int anys, int meses, CarenciaRequerida& requerida);

struct TotalesIncapacidad {
    // Generic: every extra-payment day counts.
    double D = 0;
    double C = 0;
    int M = 0;
    double T = 0;
    bool verde = false;
    QString LDias, LCuota, LManual, LTotal;
    // Specific: the ten years before the causing date.
    QDate desde;
    QDate hasta;
    double dEsp = 0;
    double cEsp = 0;
    double totalEsp = 0;
    bool verdeEsp = false;
    QString LVentana, LDiasEsp, LCuotaEsp, LTotalEsp;
    // Both met, or the days missing from each (art. 195.3: the generic period,
    // and from 31 the fifth of it within the last ten years).
    double faltanGenerica = 0;
    double faltanEspecifica = 0;
    bool cumple = false;
    QString LVeredicto;
};

// The name of the assimilated period in the list.
inline const QString kCotAsimilada = QStringLiteral("Cot.Asimilada");

class CarenciaIncapacidad : public CalculadoraCarencia {
public:
    bool CheckAsim = false;
    QDate FAsim;
    CarenciaRequerida requerida;
    TotalesIncapacidad totales;

    // The case's dates as the window takes them when it opens and when all is
    // cleared; Law 40/2007 follows the date. `avisos` gets what the user is told.
    void tomarDelCaso(const QString& fhcau, const QString& fnac, QStringList& avisos);
    // Leaving the causing date: a date after the last one served becomes that
    // one with a notice; under Law 40/2007 a date before 2008 asks (`pregunta`)
    // whether to apply the previous legislation, and is refused when not.
    ResultadoRegla SalirFHCau(QString& texto, QStringList& avisos, const std::function<bool(const QString&)>& pregunta);
    // Leaving the birth date (not empty): rewritten; the age and the days asked follow.
    ResultadoRegla SalirFNac(QString& texto);
    // Law 40/2007 switched on or off; refused on for a causing date before 2008.
    // The days asked follow (their refusal is not told).
    ResultadoRegla ponerL40(bool on);

    // Age at the causing date.
    Edad edad() const { return CalculaEdad(FHCau, FNac); }
    QString textoEdad() const;
    // The days asked at the age, by the legislation; on a refusal the previous stay.
    ResultadoRegla calcularRequerida();

    // "Calcular": both dates are needed.
    ResultadoRegla calcular(const Etapa& etapa = {}) override;
    // Every total as the empty lists give it: zeros, none green.
    void totalesACero();
    TotalesIncapacidad CalcularCarencia() const;
    void CalcularCarenciaEsp(TotalesIncapacidad& t) const;
    // The verdict on both, with the days missing.
    void Veredicto(TotalesIncapacidad& t) const;

    // Ticking "Cotización asimilada": the months after the last period up to 18
    // months from its start join the list. With no merged list the tick goes
    // and nothing happens.
    ResultadoRegla CalcularCotAsim();
    // Unticking: the assimilated periods leave the list.
    void QuitarCotAsim();
};

}  // namespace qv

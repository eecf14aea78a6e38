/*
 * Resets a case (Supuesto) to the state of a new one. LimpiarTodo replaces the case with a
 * default-constructed Supuesto, keeping only its file name, folder and ESumCar. It then fills the
 * dates from `hoy`, sets the contribution-day defaults from the legislation the case had before,
 * and sets the period and the month tables. Llenar_campos copies the user's view options from the
 * configuration. Nuevo clears the file first, runs LimpiarTodo and then Llenar_campos, picks the
 * legislation again and leaves the case unmodified.
 */
#include "cases/nuevo.h"

#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/fechas.h"
#include "engine/parametroslegales.h"
#include "engine/periodo.h"

namespace qv {

void LimpiarTablaBases(Supuesto& caso)
{
    caso.Bases.fill({});
    caso.TipoBase.fill(TipoBaseMes());
    caso.MonedaBase.fill({});
    caso.AnyMesBase.fill(ClaveMes());
    caso.IndiceAct.fill(std::nullopt);
    caso.BaseCalculo.fill(0);
    caso.BaseAct.fill(0);
    caso.ImporteCompGI = 0;
}

void Llenar_campos(Supuesto& caso, const Configuracion& config)
{
    caso.OTemporal = config.Ascendente != 0;
    caso.CKVerPtasEuros = config.ImpBasesMoneda;
    caso.BasesEnEuros = config.InicialEnEuros;
    caso.CKMinimosEnEuros = config.MinimosEnEuros;
    caso.CKAvisarTopeMax = config.AvisarTopeMax;
    caso.CKCambPorMax = config.CambPorMax;
    caso.CKPenMin = config.PenMin;
    caso.CKPenMax = config.PenMax;
}

// The order matters: the contribution defaults depend on the legislation chosen
// before the reset, and the period on the dates set before it.
void LimpiarTodo(Supuesto& caso, const Configuracion& config, const QDate& hoy)
{
    // Read before the move-assignment below overwrites it, because it picks the contribution
    // defaults further down.
    const Legislacion anterior = caso.legislacion;
    Supuesto limpio;
    limpio.NombreFichero = std::move(caso.NombreFichero);
    limpio.DirectorioFichero = std::move(caso.DirectorioFichero);
    limpio.ESumCar = std::move(caso.ESumCar);  // kept by a reset
    caso = std::move(limpio);

    caso.FHCau = FechaIndicada(hoy);
    caso.FNac = FechaIndicada(Hace65anyos(hoy));
    caso.EAnyPen = hoy.year();
    caso.EMesPen = NumeroIndicado::leer(QStringLiteral("01"));
    // DesdeMes is zero-based, so January gives 0. The line that sets UltMes adds the 1 back,
    // giving mesAbsoluto(DesdeAny, month of hoy).
    caso.DesdeMes = hoy.month() - 1;
    caso.DesdeAny = hoy.year();

    if (anterior == Legislacion::L27) {
        caso.EditDiasCot = NumeroIndicado(14053);
        caso.EditAnysCotL40 = NumeroIndicado(38);
        caso.EditMesosCotL40 = NumeroIndicado(6);
    } else {
        caso.EditDiasCot = NumeroIndicado(12775);
        caso.EditAnysCotL40 = NumeroIndicado(35);
        caso.EditMesosCotL40 = NumeroIndicado(0);
    }
    CambioDiasCot(caso);

    PonerMesPension(caso);
    caso.CompMatHabilitado = hoy >= kInicioComplementoMaternidad;
    caso.legislacion = LegislacionPorFecha(hoy, caso.CKAplicaL40);
    caso.UltMes = MesIndicado(mesAbsoluto(caso.DesdeAny, caso.DesdeMes + 1));
    calculanummeses(caso);
    caso.SinAct = 0;

    caso.ComboMinReg = caso.ComboRegimen + 1;
    caso.FCrea = FechaIndicada(hoy);
    caso.BasesEnEuros = config.InicialEnEuros;
    LimpiarTablaBases(caso);

    // The first and last months are copied into their memory fields only after NumMesesChange, so
    // they hold the period that call leaves.
    NumMesesChange(caso);
    caso.UltMesMemoria = caso.UltMes;
    caso.PrimMesMemoria = caso.PrimMes;
}

void Nuevo(Supuesto& caso, const Configuracion& config, const QDate& hoy)
{
    // LimpiarTodo carries the file name and folder over, so they are emptied here first. A new
    // case therefore has no file.
    caso.NombreFichero.clear();
    caso.DirectorioFichero.clear();
    LimpiarTodo(caso, config, hoy);
    Llenar_campos(caso, config);
    // The legislation and the contribution days are worked out again once the view options are in
    // place.
    caso.legislacion = LegislacionPorFecha(hoy, caso.CKAplicaL40);
    CambioDiasCot(caso);
    caso.Modificado = false;
}

}  // namespace qv

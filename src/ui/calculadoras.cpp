/*
 * Opens each side calculator as a modal dialog built from fields of the current case or of the
 * last result, and waits until it closes. Only the Gran Invalidez calculator hands a value back to
 * its caller.
 */
#include "ui/calculadoras.h"

#include "app/modulodatos.h"
#include "ui/formcalculogi.h"
#include "ui/formcarenciaincapacidad.h"
#include "ui/formcarenciajubilacion.h"
#include "ui/formmes25.h"

namespace qv {

void MCarenciaJubExecute(ModuloDatos& md, Dialogos& dialogos, const Supuesto& caso, QWidget* parent)
{
    TFormUtils1 ventana(md, dialogos, caso.FHCau.texto(), caso.FNac.texto(), caso.legislacion == Legislacion::L40,
                        parent);
    ventana.exec();
}

void MCarenciaIncExecute(ModuloDatos& md, Dialogos& dialogos, const Supuesto& caso, QWidget* parent)
{
    TFormUtils2 ventana(md, dialogos, caso.FHCau.texto(), caso.FNac.texto(), parent);
    ventana.exec();
}

void MMes25Execute(ModuloDatos& md, Dialogos& dialogos, const Supuesto& caso, QWidget* parent)
{
    // Without the reference database, the month-25 study opens nothing and says nothing.
    if (!md.BD())
        return;
    TFormMes25 ventana(md, dialogos, caso, parent);
    ventana.exec();
}

std::optional<double> ComplementoGranInvalidez(ModuloDatos& md, Dialogos& dialogos, const ResultadoCalculo& resultado,
                                               double importeCompGI, QWidget* parent)
{
    // A positive importeCompGI is the hand-set last base and wins over the run's
    // baseGranInvalidez. For example, 0 with a run base of 1500 opens the window on 1500.
    const double ultimaBase = importeCompGI > 0 ? importeCompGI : resultado.baseGranInvalidez;
    TFormCalculoGI ventana(md, dialogos, resultado.inv55.pension.cantidad(), resultado.inv75.pension.cantidad(),
                           resultado.inv100.pension.cantidad(), resultado.baseMinima, ultimaBase, parent);
    // Cancelling, or confirming the same base that was shown, returns nothing, so the caller has
    // nothing to store.
    if (ventana.exec() != QDialog::Accepted || ventana.ultimaBase() == ultimaBase)
        return std::nullopt;
    return ventana.ultimaBase();
}

}  // namespace qv

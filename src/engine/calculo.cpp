#include "engine/calculo.h"

#include "engine/cotizacion.h"
#include "engine/evaluacion.h"
#include "engine/limites.h"

namespace qv {

void PrepararSupuesto(Supuesto& caso, Estado& estado)
{
    LLenarDatosEdad(caso);
    DerivarAnysCotizacion(caso, estado);
    CalcularRetencion(caso);
}

Calculo CalcularSupuesto(Supuesto& caso, Estado& estado, const refdata::RefData& bd,
                         const refdata::EstimaLinealRow& estimaciones, const QString& avisoMinimos,
                         const BaseMinimaMes& minimoGeneral)
{
    Calculo c;
    c.rechazo = ActualizaPantaX(caso, estado, c.historial, bd);
    c.resultado = CalculaResultado(caso, estado, bd, estimaciones, &c.historial, minimoGeneral);
    if (!avisoMinimos.isEmpty())
        c.resultado.mensajes.prepend(avisoMinimos);
    return c;
}

}  // namespace qv

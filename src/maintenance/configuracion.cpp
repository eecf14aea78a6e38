/*
 * Removes one trailing slash or backslash from a folder path, keeping any earlier one.
 */
#include "maintenance/configuracion.h"

namespace qv {

QString QuitarBarraFinal(const QString& carpeta)
{
    if (carpeta.endsWith(QLatin1Char('\\')) || carpeta.endsWith(QLatin1Char('/')))
        return carpeta.chopped(1);
    return carpeta;
}

}  // namespace qv

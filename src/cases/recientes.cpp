#include "cases/recientes.h"

namespace qv {

void NuevoUltArchivo(UltimosArchivos& ultimos, const QString& path)
{
    // A slot holds the cut path: a long path is compared as it is kept, or it would
    // take a new slot at every opening.
    const QString guardado = path.left(kLargoUltimoArchivo);
    const int n = int(ultimos.size());
    for (int i = n - 1; i >= 0; --i) {
        if (ultimos[i] == guardado) {
            for (int j = i; j < n - 1; ++j)
                ultimos[j] = ultimos[j + 1];
            ultimos[n - 1].clear();
            break;
        }
    }
    for (int j = n - 1; j > 0; --j)
        ultimos[j] = ultimos[j - 1];
    ultimos[0] = guardado;
}

void NuevoUltArchivo(ConfigStore& registro, const QString& path)
{
    NuevoUltArchivo(registro.ultimos, path);
    registro.GrabarUltimosArchivos();
}

void MBorUltExecute(UltimosArchivos& ultimos)
{
    for (QString& s : ultimos)
        s.clear();
}

void MBorUltExecute(ConfigStore& registro)
{
    MBorUltExecute(registro.ultimos);
    registro.GrabarUltimosArchivos();
}

bool HayUltimosArchivos(const UltimosArchivos& ultimos)
{
    return !ultimos[0].isEmpty();
}

}  // namespace qv

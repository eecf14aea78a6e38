#pragma once
// The explanation lines the rules write while they run: the log shown on the
// information tab (Historial) and the short messages (MemInfo). Writing never
// stops a rule.

#include <QString>
#include <QStringList>

namespace qv {

class Historial {
public:
    // When off (the simulator's searches, comparisons) nothing is written.
    bool MostrarMensajes = true;

    void linea(const QString& texto)
    {
        if (MostrarMensajes)
            lineas << texto;
    }
    // A line for both the log and the short messages.
    void lineaEInfo(const QString& texto)
    {
        linea(texto);
        info(texto);
    }
    void info(const QString& texto)
    {
        if (MostrarMensajes)
            memInfo << texto;
    }
    void limpiar()
    {
        lineas.clear();
        memInfo.clear();
    }

    QStringList lineas;   // Historial
    QStringList memInfo;  // MemInfo
};

}  // namespace qv

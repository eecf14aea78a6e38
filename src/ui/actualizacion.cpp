#include "ui/actualizacion.h"

#include <QAbstractButton>
#include <QAction>

namespace qv {

namespace {

const QString kHayActualizaciones = QStringLiteral(
    "                    ¡Hay actualizaciones disponibles!\n\r\n\r"
    "     Si quiere omitir esta comprobación, desactive la opción\n\r"
    "Aviso actualizaciones. (Archivo->Configuración->Actualizaciones)");

void pintarBoton(QAction* boton, bool novedades)
{
    boton->setToolTip(novedades ? QStringLiteral("Existen actualizaciones disponibles")
                                : QStringLiteral("Actualización del programa y las tablas"));
    const QColor color = novedades ? QColor(0x00, 0x80, 0x00) : QColor(Qt::black);
    for (QObject* objeto : boton->associatedObjects()) {
        if (auto* widget = qobject_cast<QAbstractButton*>(objeto)) {
            QPalette paleta = widget->palette();
            paleta.setColor(QPalette::ButtonText, color);
            widget->setPalette(paleta);
        }
    }
}

}  // namespace

ComprobacionActualizaciones* ComprobarActualizaciones(TMD& md, Dialogos& dialogos, QAction* botonActualiza,
                                                      bool alArrancar)
{
    if (!md.config().AvisActu || !md.BD())
        return nullptr;
    if (auto* enMarcha = botonActualiza->findChild<ComprobacionActualizaciones*>(QString(), Qt::FindDirectChildrenOnly))
        return enMarcha;
    // The shipped database names no server: nothing to ask, nothing to say.
    const QString ubicacion = ubicacionDescargas(*md.BD());
    if (ubicacion.isEmpty())
        return nullptr;

    auto* comprobacion = new ComprobacionActualizaciones(ubicacion, TMD::VersionPrograma, md.VersionDB,
                                                         md.config().ISub_Actu, botonActualiza);
    QObject::connect(comprobacion, &ComprobacionActualizaciones::terminada, comprobacion,
                     [&md, &dialogos, botonActualiza, alArrancar, comprobacion](const ResultadoComprobacion& r) {
                         // Out of the button's children first, so that a message
                         // box open below does not hold back the next check.
                         comprobacion->setParent(nullptr);
                         comprobacion->deleteLater();
                         switch (r.fin) {
                         case ResultadoComprobacion::Fin::Comprobada:
                             pintarBoton(botonActualiza, r.novedades);
                             if (r.novedades && alArrancar && md.config().AvisActu)
                                 dialogos.mensaje(kHayActualizaciones);
                             break;
                         case ResultadoComprobacion::Fin::ErrorDescarga:
                             for (const QString& m : r.mensajes)
                                 dialogos.mensaje(m);
                             break;
                         case ResultadoComprobacion::Fin::Abandonada:
                             break;
                         }
                     });
    comprobacion->comenzar();
    return comprobacion;
}

void Actualiza(Dialogos& dialogos)
{
    dialogos.mensaje(QStringLiteral("Actualice las tablas a través del programa Tramavita"));
}

}  // namespace qv

/*
 * Drives the update button: checks for updates and imports tables. ComprobarActualizaciones (the
 * quiet check) and Actualiza (the explicit one) each create a ComprobacionActualizaciones parented
 * to the button, start it, and handle its terminada signal in a lambda that detaches and deletes
 * the check. Actualiza then goes through resultadoActualiza, which may offer descargarTablas.
 * descargarTablas reads the downloaded zip and hands it to ImportarPaquete. ImportarPaquete first
 * runs the import to list the changes, asks the user, imports for real, and then rereads the
 * version. ImportarTablasExecute sends a bundle the user picks down the same import path.
 */
#include "ui/actualizacion.h"

#include "common/version.h"
#include "updates/descargatablas.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QFileInfo>

namespace qv {

namespace {

const QString kHayActualizaciones = QStringLiteral(
    "                    ¡Hay actualizaciones disponibles!\n\r\n\r"
    "     Si quiere omitir esta comprobación, desactive la opción\n\r"
    "Aviso actualizaciones. (Archivo->Configuración->Actualizaciones)");

// Every widget tied to the action that is a QAbstractButton gets the colour; each palette is
// copied, its ButtonText changed and set back, so its other roles stay as they were.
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

ComprobacionActualizaciones* ComprobarActualizaciones(ModuloDatos& md, Dialogos& dialogos, QAction* botonActualiza,
                                                      bool alArrancar)
{
    // With AvisActu off, or no database, no check starts and nullptr comes back.
    if (!md.config().AvisActu || !md.BD())
        return nullptr;
    // A check stays a direct child of the button until it ends, so finding one here means a check
    // is still running; that check is returned and no second one starts.
    if (auto* enMarcha = botonActualiza->findChild<ComprobacionActualizaciones*>(QString(), Qt::FindDirectChildrenOnly))
        return enMarcha;
    // The shipped database names no server: nothing to ask, nothing to say.
    const QString ubicacion = ubicacionDescargas(*md.BD());
    if (ubicacion.isEmpty())
        return nullptr;

    auto* comprobacion = new ComprobacionActualizaciones(ubicacion, kVersionPrograma, md.VersionDB,
                                                         md.config().ISub_Actu, botonActualiza);
    // The check itself is the connection context, so the lambda cannot run after the check is
    // gone; md and dialogos are captured by reference and must outlive it.
    QObject::connect(comprobacion, &ComprobacionActualizaciones::terminada, comprobacion,
                     [&md, &dialogos, botonActualiza, alArrancar, comprobacion](const ResultadoComprobacion& r) {
                         // Out of the button's children first, so that a message
                         // box open below does not hold back the next check.
                         comprobacion->setParent(nullptr);
                         // deleteLater rather than delete, because this runs inside the check's
                         // own signal.
                         comprobacion->deleteLater();
                         switch (r.fin) {
                         case ResultadoComprobacion::Fin::Comprobada:
                             pintarBoton(botonActualiza, r.novedades);
                             // AvisActu is read again when the check ends, so a change made while
                             // it ran is honoured; news are announced only at start-up.
                             if (r.novedades && alArrancar && md.config().AvisActu)
                                 dialogos.mensaje(kHayActualizaciones);
                             break;
                         case ResultadoComprobacion::Fin::ErrorDescarga:
                             for (const QString& m : r.mensajes)
                                 dialogos.mensaje(m);
                             break;
                         // An abandoned quiet check shows nothing and leaves the button as it was.
                         case ResultadoComprobacion::Fin::Abandonada:
                             break;
                         }
                     });
    comprobacion->comenzar();
    return comprobacion;
}

namespace {

// For example, 55 change lines show the first 40 plus "… y 15 líneas más", 41 lines in all.
constexpr int kLineasCambios = 40;  // of the changes shown before the question

QString textoCambios(const ImportacionTablas& im)
{
    QStringList l = TextoCambios(im);
    if (l.size() > kLineasCambios) {
        const qsizetype resto = l.size() - kLineasCambios;
        l = l.mid(0, kLineasCambios);
        l << QStringLiteral("… y %1 líneas más").arg(resto);
    }
    return l.join(QLatin1Char('\n'));
}

// The download of the bundle the version file names, then its import.
void descargarTablas(ModuloDatos& md, Dialogos& dialogos, QAction* boton, const QString& ubicacion,
                     const VersionesPublicadas& publicadas)
{
    // An empty address from direccionPaquete means no download; the user is told tables come only
    // over https and is pointed to manual import.
    const QString direccion = direccionPaquete(ubicacion, publicadas.paqueteTablas);
    if (direccion.isEmpty()) {
        dialogos.mensaje(
            QStringLiteral("Las tablas sólo se descargan de una dirección https; "
                           "impórtelas con Tablas > Importar tablas…"));
        return;
    }
    // The checksum comes from the version file; the download belongs to the button and is deleted
    // the same way as the check.
    auto* descarga = new DescargaTablas(direccion, publicadas.sumaTablas, kVersionPrograma, boton);
    QObject::connect(descarga, &DescargaTablas::terminada, descarga,
                     [&md, &dialogos, descarga](const ResultadoDescarga& r) {
                         descarga->setParent(nullptr);
                         descarga->deleteLater();
                         // A failed download shows its own message; a bundle that cannot be read
                         // shows the reason, and the import runs only on a good read.
                         if (!r.descargado) {
                             dialogos.mensaje(r.mensaje);
                             return;
                         }
                         const LecturaPaquete l = LeerPaqueteZip(r.datos);
                         if (l.fin != FinTablas::Hecho) {
                             dialogos.mensaje(QStringLiteral("No se pueden importar las tablas:\n") + l.mensaje);
                             return;
                         }
                         ImportarPaquete(md, dialogos, l.paquete);
                     });
    descarga->comenzar();
}

// Unlike the quiet check, the explicit one reports an abandoned check.
void resultadoActualiza(ModuloDatos& md, Dialogos& dialogos, QAction* boton, const QString& ubicacion,
                        const ResultadoComprobacion& r)
{
    switch (r.fin) {
    case ResultadoComprobacion::Fin::ErrorDescarga:
        for (const QString& m : r.mensajes)
            dialogos.mensaje(m);
        return;
    case ResultadoComprobacion::Fin::Abandonada:
        dialogos.mensaje(QStringLiteral("No se ha podido comprobar si hay actualizaciones"));
        return;
    case ResultadoComprobacion::Fin::Comprobada:
        break;
    }
    pintarBoton(boton, r.novedades);
    const VersionesPublicadas& p = r.publicadas;
    // The program and the tables are judged separately: a newer program gets its own message, and
    // "al día" is shown only when neither is newer.
    if (p.programa > kVersionPrograma)
        dialogos.mensaje(
            QStringLiteral("Hay una versión nueva del programa: %1 (instalada: %2)").arg(p.programa, kVersionPrograma));
    // Tables that are equal or older end here; for example, equal tables and a newer program give
    // only the program message.
    if (!(p.tablas > md.VersionDB)) {
        if (!(p.programa > kVersionPrograma))
            dialogos.mensaje(QStringLiteral("El programa y las tablas están al día (tablas %1)").arg(md.VersionDB));
        return;
    }
    // Newer tables published without a bundle name are announced, but nothing is downloaded.
    if (p.paqueteTablas.isEmpty()) {
        dialogos.mensaje(
            QStringLiteral("Hay tablas nuevas (versión %1), pero no se publican como paquete de tablas").arg(p.tablas));
        return;
    }
    // The download starts only after the user says yes; the location captured by the lambda is
    // passed on to build the bundle's address.
    if (dialogos.pregunta(QStringLiteral("Hay tablas nuevas: versión %1 (instaladas: %2).\n"
                                         "¿Desea descargarlas e importarlas?")
                              .arg(p.tablas, md.VersionDB)))
        descargarTablas(md, dialogos, boton, ubicacion, p);
}

}  // namespace

ComprobacionActualizaciones* Actualiza(ModuloDatos& md, Dialogos& dialogos, QAction* botonActualiza)
{
    // With no database, nothing happens and no message is shown.
    if (!md.BD())
        return nullptr;
    const QString ubicacion = ubicacionDescargas(*md.BD());
    // Here a missing location is reported to the user, while the quiet check just says nothing.
    if (ubicacion.isEmpty()) {
        dialogos.mensaje(
            QStringLiteral("La base de datos no tiene dirección de actualizaciones; "
                           "importe las tablas con Tablas > Importar tablas…"));
        return nullptr;
    }
    auto* comprobacion = new ComprobacionActualizaciones(ubicacion, kVersionPrograma, md.VersionDB,
                                                         md.config().ISub_Actu, botonActualiza);
    QObject::connect(comprobacion, &ComprobacionActualizaciones::terminada, comprobacion,
                     [&md, &dialogos, botonActualiza, ubicacion, comprobacion](const ResultadoComprobacion& r) {
                         comprobacion->setParent(nullptr);
                         comprobacion->deleteLater();
                         resultadoActualiza(md, dialogos, botonActualiza, ubicacion, r);
                     });
    comprobacion->comenzar();
    return comprobacion;
}

bool ImportarPaquete(ModuloDatos& md, Dialogos& dialogos, const PaqueteTablas& paquete)
{
    // md.BD() must be non-null; the callers here reach this only after checking it. The first run,
    // with options {true, false}, produces the change list for the question; the real import runs
    // only after a yes.
    const ImportacionTablas prueba =
        ImportarTablas(*md.BD(), paquete, OpcionesImportacion{true, false}, QDateTime::currentDateTime());
    if (prueba.fin != FinTablas::Hecho) {
        dialogos.mensaje(QStringLiteral("No se pueden importar las tablas:\n") + prueba.mensaje);
        return false;
    }
    if (!dialogos.pregunta(textoCambios(prueba) + QStringLiteral("\n\n¿Desea importar estas tablas?")))
        return false;
    const ImportacionTablas im = ImportarTablas(*md.BD(), paquete, OpcionesImportacion{}, QDateTime::currentDateTime());
    if (im.fin != FinTablas::Hecho) {
        dialogos.mensaje(QStringLiteral("No se pueden importar las tablas:\n") + im.mensaje);
        return false;
    }
    // The program goes on with the new tables: their version and estimates.
    md.LeerVersion();
    dialogos.mensaje(im.mensaje);
    return true;
}

void ImportarTablasExecute(ModuloDatos& md, Dialogos& dialogos)
{
    // The filter accepts zip files or the manifest file, starting in the Sub_Datos folder.
    const QString ruta =
        dialogos.ficheroAbrir(md.config().Sub_Datos, QStringLiteral("Paquete de tablas (*.zip %1)").arg(kManifiesto));
    // A cancelled choice (empty path) or no database does nothing.
    if (ruta.isEmpty() || !md.BD())
        return;
    const QFileInfo info(ruta);
    // Choosing the manifest reads the folder that holds it; any other file is read as the given
    // path.
    const LecturaPaquete l = LeerPaqueteTablas(info.fileName() == kManifiesto ? info.absolutePath() : ruta);
    if (l.fin != FinTablas::Hecho) {
        dialogos.mensaje(QStringLiteral("No se pueden importar las tablas:\n") + l.mensaje);
        return;
    }
    ImportarPaquete(md, dialogos, l.paquete);
}

}  // namespace qv

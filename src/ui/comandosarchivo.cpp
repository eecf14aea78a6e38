/*
 * Implements the file commands of the main window on the case shared through EnlaceCaso. Every
 * path that leaves the case first passes preguntarGuardar, which may itself save. Opening reads
 * into the same case object: it emits casoSustituido before the warnings and casoAbierto after the
 * open-time rules have run. Saving validates, brings the bases table up to date and writes, then
 * updates the data folder, the recent files and the title. The five recent-file actions mirror
 * md_.registro().ultimos and are refreshed by mostrarUltimosArchivos after each change to that
 * list.
 */
#include "ui/comandosarchivo.h"

#include "app/modulodatos.h"
#include "bases/tablabases.h"
#include "cases/fichero.h"
#include "cases/recientes.h"
#include "engine/calculo.h"
#include "engine/evaluacion.h"
#include "ui/dialogos.h"
#include "ui/enlacecaso.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

namespace qv {

// The window is the QObject parent, so the commands are deleted with it. caso_ and dialogos_ are
// references taken from the link and must outlive this object.
ComandosArchivo::ComandosArchivo(EnlaceCaso& enlace, ModuloDatos& md, TablaBases* tabla, QWidget* ventana)
    : QObject(ventana)
    , enlace_(enlace)
    , md_(md)
    , tabla_(tabla)
    , ventana_(ventana)
    , caso_(enlace.caso)
    , dialogos_(enlace.dialogos)
{
}

void ComandosArchivo::anadirComandos(QMenu* menu)
{
    // The platform's standard keys where the commands have none of their own.
    auto tecla = [](QAction* a, const char* nombre, const QKeySequence& k) {
        a->setObjectName(QLatin1String(nombre));
        a->setShortcut(k);
    };
    tecla(menu->addAction(QStringLiteral("&Nuevo"), this, &ComandosArchivo::NuevoSupExecute), "MNuevo",
          QKeySequence::New);
    tecla(menu->addAction(QStringLiteral("&Abrir"), this, &ComandosArchivo::AbrirSupExecute), "MAbrir",
          QKeySequence::Open);
    tecla(menu->addAction(QStringLiteral("&Guardar"), this, &ComandosArchivo::GuardarExecute), "MGuardar",
          QKeySequence::Save);
    tecla(menu->addAction(QStringLiteral("Guardar como..."), this, &ComandosArchivo::GuardarComoExecute),
          "MGuardarComo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

void ComandosArchivo::anadirUltimos(QMenu* menu)
{
    // The separator is kept so that mostrarUltimosArchivos can hide it together with the clear
    // command when the list is empty.
    separadorUltimos_ = menu->addSeparator();
    for (int i = 0; i < 5; ++i) {
        // The five entries start with empty text. Their text and visibility come only from
        // mostrarUltimosArchivos, which this method does not call.
        MSup[i] = menu->addAction(QString());
        MSup[i]->setObjectName(QStringLiteral("MSup%1").arg(i + 1));
        connect(MSup[i], &QAction::triggered, this, [this, i] {
            // The path is read when the entry is triggered, not when it was built, so the entry
            // opens whatever the list holds at position i now.
            const QString path = md_.registro().ultimos[std::size_t(i)];
            // A missing file is reported here with its path, before abrirTrasPreguntar's own check
            // and its shorter message.
            if (!QFileInfo::exists(path)) {
                dialogos_.mensaje(QStringLiteral("No es posible cargar el fichero: ") + path);
                return;
            }
            // AbrirSupMenu passes desdeDialogo false, so opening a recent file never moves the
            // dialogs' folder.
            AbrirSupMenu(path);
        });
    }
    MBorUlt = menu->addAction(QStringLiteral("Borrar lista últimos supuestos"), this, [this] {
        MBorUltExecute(md_.registro());
        mostrarUltimosArchivos();
    });
    MBorUlt->setObjectName(QStringLiteral("MBorUlt"));
}

void ComandosArchivo::mostrarUltimosArchivos()
{
    for (int i = 0; i < 5; ++i) {
        const QString& path = md_.registro().ultimos[std::size_t(i)];
        MSup[i]->setText(path);
        // Empty slots are hidden; a list holding two paths shows two entries.
        MSup[i]->setVisible(!path.isEmpty());
    }
    const bool alguno = HayUltimosArchivos(md_.registro().ultimos);
    separadorUltimos_->setVisible(alguno);
    MBorUlt->setVisible(alguno);
}

void ComandosArchivo::actualizarTitulo()
{
    ventana_->setWindowTitle(TituloVentana(caso_, md_.config().VerCamino) + QStringLiteral("[*]"));
    ventana_->setWindowModified(caso_.Modificado);
}

bool ComandosArchivo::preguntarGuardar(const QString& pregunta)
{
    // An unmodified case is left without asking.
    if (!caso_.Modificado)
        return true;
    switch (dialogos_.preguntaSiNoCancelar(pregunta)) {
    case Dialogos::Respuesta::Si:
        // "Si" lets the case be left only when the save succeeds. A failed validation or a
        // cancelled save-as dialog keeps the user on the case.
        return GuardarExecute();
    case Dialogos::Respuesta::No:
        return true;
    case Dialogos::Respuesta::Cancelar:
        break;
    }
    // Cancelar, and any answer outside the three, keeps the case.
    return false;
}

void ComandosArchivo::NuevoSupExecute()
{
    if (!preguntarGuardar(QStringLiteral("¡El supuesto ha sido modificado.! ¿Desea guardar los cambios?")))
        return;
    // Nothing is reset here; building the new case is left to whoever handles nuevoPedido.
    emit nuevoPedido();
}

void ComandosArchivo::AbrirSupExecute()
{
    const QString path =
        dialogos_.ficheroAbrir(md_.config().Sub_Datos, QStringLiteral("Supuestos quorvan (*.bco *.BCO)"));
    // An empty path is taken as no choice, and nothing happens.
    if (!path.isEmpty())
        abrirTrasPreguntar(path, true);
}

void ComandosArchivo::AbrirSupMenu(const QString& path)
{
    abrirTrasPreguntar(path, false);
}

void ComandosArchivo::abrirTrasPreguntar(const QString& path, bool desdeDialogo)
{
    // The file is checked before asking about the changes, so a vanished file never makes the user
    // save first.
    if (!QFileInfo::exists(path)) {
        dialogos_.mensaje(QStringLiteral("Este supuesto no existe"));
        return;
    }
    if (!preguntarGuardar(QStringLiteral("¿Desea guardar los cambios?")))
        return;
    abrir(path, desdeDialogo);
}

void ComandosArchivo::abrir(const QString& path, bool desdeDialogo)
{
    // AbrirSupuesto is given caso_ to fill, so casoSustituido is emitted whether or not the read
    // succeeded.
    const Apertura a = AbrirSupuesto(caso_, path, md_.config(), QDate::currentDate());
    emit casoSustituido();
    for (const QString& aviso : a.avisos)
        dialogos_.mensaje(aviso);
    QStringList cambios;
    // Only a file that was read runs the open rules, joins the recent list and may move the
    // dialogs' folder. A failed read still emits casoAbierto.
    if (a.leido) {
        // Only a file in the current format, opened from the dialog, updates Sub_Datos and stores
        // it; older formats leave the folder as it was.
        if (desdeDialogo && a.formato == FormatoFicha::Actual) {
            md_.config().Sub_Datos = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
            md_.registro().GrabarPathSupuestos();
        }
        cambios = ReglasDeCamposAlAbrir(caso_);
        PrepararSupuesto(caso_, enlace_.estado);
        nuevoUltimo(path);
        // A case the rules changed counts as modified, so leaving it asks to save. For example,
        // one changed option sets Modificado to true and is listed in the message below.
        caso_.Modificado = !cambios.isEmpty();
    }
    emit casoAbierto();
    // The message comes after casoAbierto, so it shows over the case already on screen.
    if (!cambios.isEmpty())
        dialogos_.mensaje(QStringLiteral("Opciones cambiadas al abrir el supuesto, como las cambia la pantalla:\n")
                          + cambios.join(QLatin1Char('\n')));
}

bool ComandosArchivo::GuardarExecute()
{
    // A case without a file name goes to "Guardar como..." so that it gets one.
    if (caso_.NombreFichero.isEmpty())
        return GuardarComoExecute();
    Campo campo = Campo::Ninguno;
    // ValidarParaGuardar returns an error text and sets campo to the offending input. rechazar
    // receives both, with Campo::Ninguno when no input is named.
    if (const auto error = ValidarParaGuardar(caso_, &campo)) {
        enlace_.rechazar(*error, campo);
        return false;
    }
    // The directory and name are joined directly, so DirectorioFichero has to end with a
    // separator.
    return grabarEn(caso_.DirectorioFichero + caso_.NombreFichero);
}

bool ComandosArchivo::GuardarComoExecute()
{
    Campo campo = Campo::Ninguno;
    if (const auto error = ValidarParaGuardar(caso_, &campo)) {
        enlace_.rechazar(*error, campo);
        return false;
    }
    QString path =
        dialogos_.ficheroGuardar(md_.config().Sub_Datos, QStringLiteral("Supuestos quorvan (*.BCO)"), QString());
    if (path.isEmpty())
        return false;
    // A name without extension would be a file neither "Abrir" nor the search lists.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".BCO");
    return grabarEn(path);
}

bool ComandosArchivo::grabarEn(const QString& path)
{
    // The bases table is brought up to date before the case is written. With a null tabla_ (no
    // reference data), this step is skipped.
    if (tabla_) {
        tabla_->VerImporte();
        tabla_->LlenarTablaBases();
    }
    // After a write error, nothing below runs: the folder, the recent list and the title stay as
    // they were.
    if (const auto error = Grabar(caso_, path, QDate::currentDate())) {
        dialogos_.mensaje(*error);
        return false;
    }
    // Unlike opening, every successful save moves the dialogs' folder to the folder of the saved
    // file.
    md_.config().Sub_Datos = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    md_.registro().GrabarPathSupuestos();
    nuevoUltimo(path);
    enlace_.mostrarCaso();
    actualizarTitulo();
    return true;
}

void ComandosArchivo::nuevoUltimo(const QString& path)
{
    // The path is stored in absolute form, so the entry still opens whatever the working directory
    // is.
    NuevoUltArchivo(md_.registro(), QFileInfo(path).absoluteFilePath());
    mostrarUltimosArchivos();
}

}  // namespace qv

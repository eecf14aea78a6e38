/*
 * Main window of the case editor. It holds the case (caso_), its edit state (estado_) and the last
 * calculation (calculo_), and wires the tabs, toolbar and menus to them through an EnlaceCaso link
 * and the file and auxiliary command objects. The link's signals route edits back here: data
 * changes rerun prepararSupuesto (panta1), option changes rerun evaluar (pantaX), period changes
 * rebuild the bases table and grid, and recalculation requests run CalcularSupuesto. mostrarCaso
 * pushes the case into every tab with the link's cargando flag set, which makes panta1 and pantaX
 * return at once, so redisplaying does not trigger them again. PaginaChange blocks navigation
 * until a birth date exists and decides when to evaluate or calculate.
 */
#include "ui/formprincipal.h"

#include "app/modulodatos.h"
#include "cases/nuevo.h"
#include "common/texts.h"
#include "common/version.h"
#include "engine/evaluacion.h"
#include "engine/limites.h"
#include "presentacion/resultadomostrado.h"
#include "refdata/refdata.h"
#include "reports/informe.h"
#include "simulator/traspaso.h"
#include "ui/acercade.h"
#include "ui/actualizacion.h"
#include "ui/avisoinicial.h"
#include "ui/botonesbarra.h"
#include "ui/calculadoras.h"
#include "ui/comandosarchivo.h"
#include "ui/comandosauxiliares.h"
#include "ui/controlcampo.h"
#include "ui/dialogos.h"
#include "ui/enlacecaso.h"
#include "ui/formbuscar.h"
#include "ui/formsimulador.h"
#include "ui/impresion.h"
#include "ui/pestanaanticipadademorada.h"
#include "ui/pestanabasescotizacion.h"
#include "ui/pestanadatosgenerales.h"
#include "ui/pestanainformacion.h"
#include "ui/pestanaresultado.h"
#include "ui/rejillabases.h"
#include "ui/tablas.h"
#include "ui/teclasentrada.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QUndoStack>

namespace qv {

namespace {

// A tab that scrolls when the screen is lower than it (1024×768 with a panel).
QScrollArea* desplazable(QWidget* pagina)
{
    // The object name follows the page's name. widgetResizable lets the page stretch to the
    // viewport and scroll only when it is taller.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(pagina->objectName() + QStringLiteral("Scroll"));
    scroll->setWidget(pagina);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

}  // namespace

TFormPrincipal::TFormPrincipal(ModuloDatos& md, Dialogos& dialogos, const QString& casoInicial, QWidget* parent)
    : QMainWindow(parent)
    , md_(md)
    , dialogos_(dialogos)
    , casoInicial_(casoInicial)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    // minimos_ and tabla_ exist only when a database is open; periodoCambiado, calcular,
    // mostrarAbierto and estudioMes25 all check tabla_ before using it.
    if (md_.BD()) {
        minimos_ = std::make_unique<Minimos>(*md_.BD(), md_.estimaciones);
        tabla_ = std::make_unique<TablaBases>(caso_, *minimos_);
        tabla_->InicialEnEuros = md_.config().InicialEnEuros;
    }
    // The key handler given to the link moves the focus to the next input.
    enlace_ = new EnlaceCaso(caso_, estado_, dialogos_, new TeclasEntrada([this] { focusNextChild(); }, this), this);
    archivo_ = new ComandosArchivo(*enlace_, md_, tabla_.get(), this);
    auxiliares_ = new ComandosAuxiliares(*enlace_, md_, calculo_, this);
    // Order matters. conectarEnlace needs archivo_ and auxiliares_. crearAcciones creates
    // imprimir_, visualizar_ and pdf_, which the result tab receives when it is built below.
    conectarEnlace();
    crearAcciones();

    Pagina = new QTabWidget(this);
    Pagina->setObjectName(QStringLiteral("Pagina"));
    datos_ = new PestanaDatosGenerales(*enlace_, tabla_.get());
    Pagina->addTab(desplazable(datos_), QStringLiteral("Datos &generales"));
    jubilacion_ = new PestanaAnticipadaDemorada(*enlace_);
    Pagina->addTab(desplazable(jubilacion_), QStringLiteral("&Jub. anticipada  / Demorada"));
    bases_ = new PestanaBasesCotizacion(*enlace_, md_, tabla_.get());
    // rejilla_ is taken here, before crearMenus, because the Edición menu is built only when a
    // grid exists.
    rejilla_ = bases_->rejilla();
    Pagina->addTab(bases_, QStringLiteral("Bases &cotización"));
    resultado_ = new PestanaResultado(*enlace_, md_, calculo_, imprimir_, visualizar_, pdf_);
    // Built by hand rather than with desplazable: it gets its own object name and keeps the
    // default frame.
    auto* scroll = new QScrollArea;
    scroll->setWidget(resultado_);
    scroll->setWidgetResizable(true);
    scroll->setObjectName(QStringLiteral("ResultadoScroll"));
    Pagina->addTab(scroll, QStringLiteral("     &R E S U L T A D O    "));
    informacion_ = new PestanaInformacion;
    Pagina->addTab(informacion_, QStringLiteral("In&formación"));
    connect(datos_, &PestanaDatosGenerales::prestacionCambiada, this,
            [this](bool jubilacion) { Pagina->setTabVisible(kJubEspe, jubilacion); });
    connect(bases_, &PestanaBasesCotizacion::ampliacionPedida, datos_, &PestanaDatosGenerales::ampliarPeriodo);
    setCentralWidget(Pagina);
    connect(Pagina, &QTabWidget::currentChanged, this, &TFormPrincipal::PaginaChange);
    crearMenus();
    resize(1000, 700);

    // FormCreate: the fields reset and the recent list loaded.
    md_.registro().LeerUltimosArchivos();
    // A blank case dated today is shown straight away, before arrancar runs.
    Nuevo(caso_, md_.config(), QDate::currentDate());
    mostrarCaso();
    archivo_->mostrarUltimosArchivos();
    archivo_->actualizarTitulo();
}

void TFormPrincipal::conectarEnlace()
{
    connect(enlace_, &EnlaceCaso::modificado, this, [this] { setWindowModified(true); });
    connect(enlace_, &EnlaceCaso::casoCambiado, this, &TFormPrincipal::mostrarCaso);
    connect(enlace_, &EnlaceCaso::datosCambiados, this, &TFormPrincipal::panta1);
    connect(enlace_, &EnlaceCaso::opcionesCambiadas, this, &TFormPrincipal::pantaX);
    connect(enlace_, &EnlaceCaso::periodoCambiado, this, &TFormPrincipal::periodoCambiado);
    connect(enlace_, &EnlaceCaso::recalculoPedido, this, &TFormPrincipal::calcular);
    // qOverload picks the (message, field) overload of rechazar, which the signal's arguments
    // match.
    connect(enlace_, &EnlaceCaso::rechazado, this, qOverload<const QString&, Campo>(&TFormPrincipal::rechazar));
    connect(enlace_, &EnlaceCaso::ayudaPedida, auxiliares_, &ComandosAuxiliares::ayuda);
    connect(archivo_, &ComandosArchivo::nuevoPedido, this, &TFormPrincipal::nuevoSupuesto);
    connect(archivo_, &ComandosArchivo::casoSustituido, this, &TFormPrincipal::olvidarCaso);
    connect(archivo_, &ComandosArchivo::casoAbierto, this, &TFormPrincipal::mostrarAbierto);
}

TFormPrincipal::~TFormPrincipal()
{
    // Hidden while it is still whole: the input that loses the focus reacts to
    // being left, and that needs the grid and the case.
    hide();
}

void TFormPrincipal::crearAcciones()
{
    auto* barra = addToolBar(QStringLiteral("Herramientas"));
    prepararBarra(barra);
    // Every toolbar button is created through the anadirBoton helper on this one toolbar.
    auto boton = [barra](const char* nombre, const QString& texto, const QString& hint) {
        return anadirBoton(barra, nombre, texto, hint);
    };
    connect(boton("BotNuevo", QStringLiteral("Nuevo"), QStringLiteral("Crear un nuevo supuesto")), &QAction::triggered,
            archivo_, &ComandosArchivo::NuevoSupExecute);
    connect(boton("BotAbrir", QStringLiteral("Abrir"), QStringLiteral("Abrir un supuesto guardado")),
            &QAction::triggered, archivo_, &ComandosArchivo::AbrirSupExecute);
    connect(boton("BotGuardar", QStringLiteral("Guardar"), QStringLiteral("Guardar un supuesto")), &QAction::triggered,
            archivo_, &ComandosArchivo::GuardarExecute);
    imprimir_ = boton("BotImprimir", QStringLiteral("Imprimir"), QStringLiteral("Impresión directa a la impresora"));
    imprimir_->setShortcut(QKeySequence::Print);
    visualizar_ =
        boton("BotPantalla", QStringLiteral("Pantalla"), QStringLiteral("Impresión del supuesto por pantalla"));
    connect(boton("BotStop", QStringLiteral("Salir"), QStringLiteral("Salir del programa")), &QAction::triggered, this,
            &QWidget::close);
    connect(boton("BotCalcu", QString(), QStringLiteral("Enlace con una calculadora")), &QAction::triggered,
            auxiliares_, &ComandosAuxiliares::calculadora);
    connect(boton("BotRet", QString(), QStringLiteral("Enlace con el programa de retenciones de Hacienda")),
            &QAction::triggered, auxiliares_, &ComandosAuxiliares::retencionIRPF);
    connect(boton("BotCarJub", QStringLiteral("Simulador"), QStringLiteral("Simulador Jub")), &QAction::triggered, this,
            &TFormPrincipal::simulador);
    auto* buscar = boton("BotBuscar", QStringLiteral("Buscar"), QStringLiteral("Buscar un supuesto"));
    buscar->setShortcut(QKeySequence::Find);
    // An empty choice means the search was cancelled, and nothing is opened.
    connect(buscar, &QAction::triggered, this, [this] {
        const QString elegido = TFormBuscar::Elegir(md_, dialogos_, this);
        if (!elegido.isEmpty())
            archivo_->AbrirSupMenu(elegido);
    });
    connect(boton("BotImpPant", QStringLiteral("pant."), QStringLiteral("Imprime esta pantalla")), &QAction::triggered,
            this, [this] { ImprimirVentana(this, dialogos_); });
    actualiza_ = boton("BotActualiza", QStringLiteral("Actual."), QStringLiteral("Actual."));
    connect(actualiza_, &QAction::triggered, this, [this] { Actualiza(md_, dialogos_, actualiza_); });
    pdf_ = boton("BotImpPDF", QStringLiteral("PDF"), QStringLiteral("Guardar el supuesto en formato PDF"));
    connect(boton("BotMes25", QStringLiteral("Mes 25"),
                  QStringLiteral("Estudio variación Base Reguladora según IPC (mes 25)")),
            &QAction::triggered, this, &TFormPrincipal::estudioMes25);
    connect(imprimir_, &QAction::triggered, this, [this] { ImprimirInforme(informe(), this, dialogos_); });
    connect(visualizar_, &QAction::triggered, this, [this] { VisualizarInforme(informe(), this, dialogos_); });
    connect(pdf_, &QAction::triggered, this, [this] { ExportarInformePDF(informe(), caso_, dialogos_); });
    // The printing actions stay disabled until the result tab shows valid figures; PaginaChange
    // and calcular re-enable them.
    for (QAction* a : {imprimir_, visualizar_, pdf_})
        a->setEnabled(false);
}

void TFormPrincipal::crearMenus()
{
    menuArchivo_ = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo_->anadirComandos(menuArchivo_);
    menuArchivo_->addAction(imprimir_);
    // The update check runs again after the configuration dialog, with false where arrancar passes
    // true.
    menuArchivo_->addAction(QStringLiteral("Con&figuración"), this, [this] {
        MConfiguracionExecute(md_, dialogos_, this);
        ComprobarActualizaciones(md_, dialogos_, actualiza_, false);
    });
    archivo_->anadirUltimos(menuArchivo_);
    menuArchivo_->addSeparator();
    // Not Ctrl+X: those keys cut the text of an input.
    QAction* cerrar = menuArchivo_->addAction(QStringLiteral("&Cerrar"), this, &QWidget::close);
    cerrar->setObjectName(QStringLiteral("MCerrar"));
    cerrar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The changes of the bases grid, undone and redone one step at a time.
    auto* edicion = menuBar()->addMenu(QStringLiteral("&Edición"));
    if (rejilla_) {
        QAction* deshacer = rejilla_->pilaDeshacer()->createUndoAction(this, QStringLiteral("Deshacer"));
        QAction* rehacer = rejilla_->pilaDeshacer()->createRedoAction(this, QStringLiteral("Rehacer"));
        deshacer->setObjectName(QStringLiteral("MDeshacer"));
        rehacer->setObjectName(QStringLiteral("MRehacer"));
        deshacer->setShortcut(QKeySequence::Undo);
        // Redo answers both Ctrl+Y and the platform's standard redo keys.
        rehacer->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(QKeySequence::Redo)});
        edicion->addAction(deshacer);
        edicion->addAction(rehacer);
        edicion->addSeparator();
        edicion->addAction(QStringLiteral("Pegar bases"), this, [this] {
            // Pasting happens only if the tab change was allowed; PaginaChange sends the user back
            // to the general data tab while no birth date is written.
            irAPestana(kPBasesCot);
            if (Pagina->currentIndex() == kPBasesCot)
                rejilla_->pegar();
        });
    }

    menuTablas_ = menuBar()->addMenu(QStringLiteral("&Tablas"));
    menuTablas_->addAction(QStringLiteral("IPC "), this, [this] { MIPCExecute(md_, dialogos_, this); });
    menuTablas_->addAction(QStringLiteral("Mínimos"), this, [this] { MMinimosExecute(md_, dialogos_, this); });
    menuTablas_->addAction(QStringLiteral("Pensiones"), this, [this] { MPensionesExecute(md_, dialogos_, this); });
    menuTablas_->addAction(QStringLiteral("% futuros"), this, [this] { MFuturosExecute(md_, dialogos_, this); });
    menuTablas_->addSeparator();
    menuTablas_->addAction(QStringLiteral("Importar tablas…"), this, [this] { ImportarTablasExecute(md_, dialogos_); });

    auto* utilidades = menuBar()->addMenu(QStringLiteral("&Utilidades"));
    utilidades->addAction(QStringLiteral("Cálculo Jubilaciones L27"), this, &TFormPrincipal::simulador)
        ->setObjectName(QStringLiteral("MCalculoL27"));
    utilidades->addAction(QStringLiteral("Estudio variación Base Reguladora según IPC (mes 25)"), this,
                          &TFormPrincipal::estudioMes25);
    utilidades->addAction(QStringLiteral("Carencia Jubilación"), this,
                          [this] { MCarenciaJubExecute(md_, dialogos_, caso_, this); });
    utilidades->addAction(QStringLiteral("Carencia Incapacidad"), this,
                          [this] { MCarenciaIncExecute(md_, dialogos_, caso_, this); });
    utilidades->addAction(QStringLiteral("Calculadora"), auxiliares_, &ComandosAuxiliares::calculadora);
    utilidades->addAction(QStringLiteral("Ret. IRPF"), auxiliares_, &ComandosAuxiliares::retencionIRPF);

    auxiliares_->anadirMenuAyuda(
        menuBar()->addMenu(QStringLiteral("A&yuda")), [this] { return temaAyuda(); }, actualiza_);
}

// ---------------------------------------------------------------------------
// Showing the case

void TFormPrincipal::mostrarCaso()
{
    // While cargando is set, the values pushed into the inputs do not rerun panta1 or pantaX. The
    // flag is cleared at the end, so every step between must return normally.
    enlace_->cargando = true;
    enlace_->refrescar();
    datos_->mostrar();
    bases_->mostrarPeriodo();
    jubilacion_->mostrar();
    // The tab is visible only when ComboPresta is 0, the same test calcular uses for the
    // retirement pension.
    Pagina->setTabVisible(kJubEspe, caso_.ComboPresta == 0);
    bases_->mostrar();
    resultado_->mostrarMoneda();
    mostrarEstado();
    setWindowModified(caso_.Modificado);
    enlace_->cargando = false;
}

void TFormPrincipal::mostrarEstado()
{
    jubilacion_->mostrarEstado();
    datos_->mostrarEstado();
}

void TFormPrincipal::mostrarResultado()
{
    resultado_->mostrar();
    mostrarHistorial(calculo_.historial);
}

void TFormPrincipal::mostrarHistorial(const qv::Historial& historial)
{
    informacion_->mostrar(historial.lineas);
    datos_->mostrarAvisos(historial.memInfo);
}

// ---------------------------------------------------------------------------
// Rules

void TFormPrincipal::rechazar(const ResultadoRegla& r)
{
    // Does nothing when there is no rejection.
    if (r)
        rechazar(r->mensaje, r->campo);
}

void TFormPrincipal::rechazar(const QString& mensaje, Campo campo)
{
    dialogos_.mensaje(mensaje);
    if (campo == Campo::Ninguno)
        return;
    if (auto* w = findChild<QWidget*>(nombreDeControl(campo))) {
        // These two dates are on the general data tab, so that tab is brought forward before the
        // focus is moved to them.
        if (campo == Campo::FechaNacimiento || campo == Campo::HechoCausante)
            Pagina->setCurrentIndex(kDatosGen);
        w->setFocus();
    }
}

void TFormPrincipal::panta1()
{
    if (enlace_->cargando)
        return;
    // The rejection is shown after the period and the case are redisplayed, so the message appears
    // over the updated fields.
    const ResultadoRegla r = prepararSupuesto(caso_, estado_);
    periodoCambiado();
    mostrarCaso();
    rechazar(r);
}

void TFormPrincipal::pantaX()
{
    // Evaluation needs the database; without it the option change is only stored.
    if (enlace_->cargando || !md_.BD())
        return;
    qv::Historial historial;
    const ResultadoRegla r = evaluar(caso_, estado_, historial, *md_.BD());
    // The history is kept in calculo_ so mostrarResultado can show it again later.
    calculo_.historial = historial;
    mostrarCaso();
    mostrarHistorial(historial);
    rechazar(r);
}

void TFormPrincipal::periodoCambiado()
{
    if (!tabla_)
        return;
    tabla_->CabeceraTabla();
    // The full bases table is refilled only when the last month differs from the one remembered;
    // the header and screen rows are always rebuilt.
    if (caso_.UltMes != caso_.UltMesMemoria)
        tabla_->LlenarTablaBases2();
    tabla_->LlenarTablaPantalla();
    rejilla_->mostrar();
}

void TFormPrincipal::calcular()
{
    if (!md_.BD() || !tabla_)
        return;
    // RefrescarBases returns a warning text, which is passed into the calculation.
    const QString aviso = tabla_->RefrescarBases();
    rejilla_->mostrar();
    calculo_ =
        CalcularSupuesto(caso_, estado_, *md_.BD(), md_.estimaciones, aviso, MinimoGeneralDelCaso(*minimos_, caso_));
    const ResultadoMostrado mostrado = MostrarResultado(calculo_.resultado);
    caso_.BaseReguladoraMostrada = mostrado.LBaseReguladora.texto;
    // The final pension is stored when it is visible; otherwise the basic pension text is stored.
    caso_.PensionMostrada = mostrado.LPensionFinal.visible ? mostrado.LPensionFinal.texto : mostrado.Lpension.texto;
    // The income-tax box takes the computed retirement pension, until the user
    // types another amount there.
    const QString total = mostrado.LPensionFinal.texto;
    // The box follows the total only while it is empty or still holds the last value put there.
    // For example, the first result "1200" fills the box and is remembered. A later "1250"
    // replaces it because the box still reads "1200". If the user typed "1000", that value stays.
    if (calculo_.datosValidos && caso_.ComboPresta == 0 && !total.isEmpty()
        && (caso_.EPensionF.leido() == 0 || caso_.EPensionF.texto() == pensionEnIRPF_)) {
        caso_.EPensionF = NumeroIndicado::leer(total);
        pensionEnIRPF_ = total;
        CalcularRetencion(caso_);
    }
    mostrarCaso();
    mostrarResultado();
    // A case whose inputs were refused has no figures to print.
    for (QAction* a : {imprimir_, visualizar_, pdf_})
        a->setEnabled(calculo_.datosValidos && Pagina->currentIndex() == kResultado);
    if (calculo_.rechazo)
        dialogos_.mensaje(calculo_.rechazo->mensaje);
    // Calculation messages are shown only when the user is looking at the result tab.
    if (!calculo_.resultado.mensajes.isEmpty() && Pagina->currentIndex() == kResultado)
        dialogos_.mensaje(calculo_.resultado.textoMensajes());
}

void TFormPrincipal::irAPestana(int indice)
{
    Pagina->setCurrentIndex(indice);
}

void TFormPrincipal::PaginaChange(int indice)
{
    // A static guard, shared by every main window. The setCurrentIndex calls below emit
    // currentChanged again, and the guard drops that nested call. Fin clears the flag on every
    // return path.
    static bool cambiando = false;
    if (cambiando)
        return;
    cambiando = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{cambiando};

    // Without a birth date, no other tab can be shown. The message appears only if the user tried
    // to leave the general data tab.
    if (caso_.FNac.sinEscribir()) {
        Pagina->setCurrentIndex(kDatosGen);
        if (indice != kDatosGen)
            rechazar(QStringLiteral("Debe indicar la fecha de nacimiento"), Campo::FechaNacimiento);
        return;
    }
    if (indice != kDatosGen) {
        // Leaving the general data tab refreshes the amounts of the bases tab; every tab except
        // the bases tab is also evaluated.
        bases_->verImportes();
        if (indice != kPBasesCot)
            pantaX();
    }
    // Returning to the general data tab refills the bases table from the case.
    if (indice == kDatosGen && tabla_)
        tabla_->LlenarTablaBases();
    if (indice == kJubEspe) {
        // The access check decides whether early retirement is enabled. A rejection sends the user
        // back to the general data tab and skips the menu and action updates below.
        const AccesoJubilacionAnticipada acceso = ComprobarAccesoAnticipada(caso_);
        jubilacion_->habilitarAnticipada(acceso.anticipada);
        if (acceso.rechazo) {
            Pagina->setCurrentIndex(kDatosGen);
            dialogos_.mensaje(acceso.rechazo->mensaje);
            return;
        }
        // Only for L27 cases whose additional coefficient exceeds 1.
        if (caso_.legislacion == Legislacion::L27 && caso_.Mas65L27 > 1)
            informacion_->anotar(QStringLiteral("Tiene coeficiente adicional:  ") + QString::number(caso_.Mas65L27));
    }
    const bool resultado = indice == kResultado;
    // The Tablas menu is disabled on the result tab, so the reference tables cannot change under
    // the figures shown.
    menuTablas_->setEnabled(!resultado);
    for (QAction* a : {imprimir_, visualizar_, pdf_})
        a->setEnabled(resultado);
    resultado_->mostrarImpresion(resultado);
    // The bases are refreshed before the grid is shown and before calcular reads them.
    if (indice == kPBasesCot || indice == kResultado) {
        if (tabla_) {
            tabla_->RefrescarBases();
            rejilla_->mostrar();
        }
    }
    if (resultado)
        calcular();
    if (indice == kPBasesCot && rejilla_) {
        // The cursor goes to the first month and the grid takes the focus, ready for typing.
        tabla_->IrAlPrimerMes();
        rejilla_->mostrar();
        rejilla_->setFocus();
    }
}

// ---------------------------------------------------------------------------
// Start and the case commands

bool TFormPrincipal::arrancar(bool mostrarAviso)
{
    // A broken database makes arrancar return false, so the caller does not go on.
    if (md_.BDErronea)
        return false;
    ComprobarActualizaciones(md_, dialogos_, actualiza_, true);
    Nuevo(caso_, md_.config(), QDate::currentDate());
    // Fresh state, so prepararSupuesto works from defaults.
    estado_ = Estado();
    prepararSupuesto(caso_, estado_);
    // Cleared after preparation, so the defaults it fills in do not count as user changes.
    caso_.Modificado = false;
    periodoCambiado();
    mostrarCaso();
    archivo_->actualizarTitulo();
    Pagina->setCurrentIndex(kDatosGen);
    // A file named at launch is opened only if it exists; otherwise its name is reported.
    if (!casoInicial_.isEmpty()) {
        if (!QFileInfo::exists(casoInicial_))
            dialogos_.mensaje(QStringLiteral("No es posible cargar el fichero: ") + casoInicial_);
        else
            archivo_->abrir(casoInicial_, false);
    }
    // Dismissed for good until the program is updated.
    if (mostrarAviso && md_.registro().AvisoInicialOculto() != kVersionPrograma) {
        bool ocultar = false;
        // Declining the notice makes arrancar return false. Ticking hide stores the current
        // version, and the notice stays hidden only while that version runs.
        if (!MostrarAvisoInicial(datosFabricante(md_).PAG_WEB, this, &ocultar))
            return false;
        if (ocultar)
            md_.registro().OcultarAvisoInicial(kVersionPrograma);
    }
    return true;
}

void TFormPrincipal::nuevoSupuesto()
{
    // The previous case's grid undo history, state and calculation are dropped first, so none of
    // them carries over to the new case.
    olvidarCaso();
    Nuevo(caso_, md_.config(), QDate::currentDate());
    prepararSupuesto(caso_, estado_);
    caso_.Modificado = false;
    periodoCambiado();
    mostrarCaso();
    mostrarResultado();
    archivo_->actualizarTitulo();
    Pagina->setCurrentIndex(kDatosGen);
    findChild<QWidget*>(QStringLiteral("numexp"))->setFocus();
}

void TFormPrincipal::olvidarCaso()
{
    pensionEnIRPF_.clear();
    // The grid's undo history belongs to the old case and is cleared with it.
    if (rejilla_)
        rejilla_->olvidarCambios();
    estado_ = Estado();
    calculo_ = Calculo();
}

void TFormPrincipal::mostrarAbierto()
{
    if (tabla_) {
        // An opened case brings its own period, so the header and screen table are rebuilt before
        // the case is shown.
        tabla_->CabeceraTabla();
        tabla_->LlenarTablaPantalla();
        tabla_->IrAlPrimerMes();
        rejilla_->mostrar();
    }
    mostrarCaso();
    mostrarResultado();
    archivo_->actualizarTitulo();
    Pagina->setCurrentIndex(kDatosGen);
}

void TFormPrincipal::closeEvent(QCloseEvent* e)
{
    // A false answer means the user cancelled, or saving did not complete, and the window stays
    // open.
    if (!archivo_->preguntarGuardar(QStringLiteral("¡El supuesto se ha modificado!. ¿Desea guardar los cambios?"))) {
        e->ignore();
        return;
    }
    e->accept();
}

// ---------------------------------------------------------------------------
// Small commands

InformeCalculo TFormPrincipal::informe() const
{
    // Built on demand from the current case and the last calculation, dated today.
    return ConstruirInforme(caso_, calculo_.resultado, md_.config(), md_.estimaciones, QDate::currentDate());
}

void TFormPrincipal::estudioMes25()
{
    // The bases are refreshed first, so the study, which copies caso_, sees the grid's current
    // bases.
    if (tabla_)
        tabla_->RefrescarBases();
    MMes25Execute(md_, dialogos_, caso_, this);
}

void TFormPrincipal::simulador()
{
    // Yes saves under a name, and a cancelled save stops here. No goes on without saving. Cancel
    // stops.
    if (caso_.Modificado) {
        switch (dialogos_.preguntaSiNoCancelar(
            QStringLiteral("¡El supuesto ha sido modificado.! ¿Desea guardar los cambios?"))) {
        case Dialogos::Respuesta::Si:
            if (!archivo_->GuardarComoExecute())
                return;
            break;
        case Dialogos::Respuesta::No:
            break;
        case Dialogos::Respuesta::Cancelar:
            return;
        }
    }
    // The simulator always starts from a blank case; its data replace the case only when traspasar
    // is set.
    nuevoSupuesto();
    TFormSimulador ventana(md_, dialogos_, this);
    ventana.exec();
    const simulador::DatosTraspaso& datos = ventana.traspaso();
    if (datos.traspasar) {
        QStringList avisos;
        // Transfer warnings are shown before the redisplay, and rejections after it, over the
        // updated fields.
        const QList<Rechazo> rechazos =
            simulador::AplicarTraspaso(caso_, estado_, datos, QDate::currentDate(), &avisos);
        for (const QString& a : avisos)
            dialogos_.mensaje(a);
        periodoCambiado();
        mostrarCaso();
        archivo_->actualizarTitulo();
        for (const Rechazo& r : rechazos)
            dialogos_.mensaje(r.mensaje);
    }
    Pagina->setCurrentIndex(kDatosGen);
    findChild<QWidget*>(QStringLiteral("numexp"))->setFocus();
}

QString TFormPrincipal::temaAyuda() const
{
    // The help topic follows the current tab. The retirement tab's topic also depends on the
    // case's legislation.
    switch (Pagina->currentIndex()) {
    case kJubEspe:
        return caso_.legislacion == Legislacion::L40 ? QStringLiteral("involuntario") : QStringLiteral("anticipadaL27");
    case kPBasesCot:
        return QStringLiteral("EntradaBases");
    default:
        return QStringLiteral("Introduccion");
    }
}

}  // namespace qv

/*
 * Builds the contribution-bases tab: a period line with an extend button, two rows of tool
 * buttons, a row of option checkboxes and a bases grid over the table passed in, which may be
 * null. Grid-editing tools are wrapped by herramienta, which marks the case modified, hands the
 * named action to the grid's registrar, redraws the grid and gives it focus. The same wrapped
 * actions serve the buttons and the MenuMin popup, which is also the grid's context menu and the
 * source of its Ctrl shortcuts. Engine calls that may ask the user get a callback from preguntar,
 * and their warnings and rejections go to mostrarAccion or enlace_.rechazar.
 */
#include "ui/pestanabasescotizacion.h"

#include "app/modulodatos.h"
#include "bases/herramientas.h"
#include "bases/tablabases.h"
#include "engine/basereguladora.h"
#include "engine/periodo.h"
#include "ui/dialogos.h"
#include "ui/enlacecaso.h"
#include "ui/formimportar.h"
#include "ui/rejillabases.h"
#include "ui/sumabases.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

// rejilla_ is created only when tabla_ is non-null. For that reason the handlers test tabla_
// before they touch rejilla_.
PestanaBasesCotizacion::PestanaBasesCotizacion(EnlaceCaso& enlace, ModuloDatos& md, TablaBases* tabla)
    : enlace_(enlace)
    , md_(md)
    , tabla_(tabla)
    , caso_(enlace.caso)
    , dialogos_(enlace.dialogos)
{
    setObjectName(QStringLiteral("PBasesCot"));
    auto* v = new QVBoxLayout(this);
    LPeriodoBases = new QLabel(this);
    LPeriodoBases->setObjectName(QStringLiteral("LPeriodoBases"));
    // A stored period shorter than the rule of its date: offered to be extended.
    BotAmpliarPeriodo = new QPushButton(this);
    BotAmpliarPeriodo->setObjectName(QStringLiteral("BotAmpliarPeriodo"));
    BotAmpliarPeriodo->setAutoDefault(false);
    connect(BotAmpliarPeriodo, &QPushButton::clicked, this, [this] {
        // Emits only when the rule's period is longer than the stored one. For example, 180 months
        // against NumMeses 120 emits ampliacionPedida(180). An empty optional or 120 emits
        // nothing.
        if (const auto meses = MesesDelHecho(caso_); meses && *meses > caso_.NumMeses)
            emit ampliacionPedida(*meses);
    });
    v->addLayout(fila({LPeriodoBases, BotAmpliarPeriodo}));

    // Two rows of tools and one of options, so that the tab fits a 1024-pixel screen.
    auto* barra = new QHBoxLayout;
    auto* rellenos = new QHBoxLayout;
    // boton captures filaActual by reference. Pointing it at rellenos further down moves the later
    // buttons into the second row.
    QHBoxLayout* filaActual = barra;
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        filaActual->addWidget(b);
        return b;
    };
    BotA = boton("BotA", QStringLiteral("A   >>"));
    BotD = boton("BotD", QStringLiteral("<<  D"));
    BotBasesEuros = boton("BotBasesEuros", QStringLiteral("Euros"));
    BotBasesPtas = boton("BotBasesPtas", QStringLiteral("Ptas"));
    // QButtonGroup is exclusive by default, so the A/D pair and the Euros/Ptas pair each behave as
    // a pair of radio buttons.
    for (QToolButton* b : {BotA, BotD, BotBasesEuros, BotBasesPtas})
        b->setCheckable(true);
    auto* grupoOrden = new QButtonGroup(this);
    grupoOrden->addButton(BotA);
    grupoOrden->addButton(BotD);
    auto* grupoMoneda = new QButtonGroup(this);
    grupoMoneda->addButton(BotBasesEuros);
    grupoMoneda->addButton(BotBasesPtas);
    RadioMin = new QComboBox(this);
    RadioMin->setObjectName(QStringLiteral("RadioMin"));
    RadioMin->addItems({QStringLiteral("Importe"), QStringLiteral("Texto")});
    barra->addWidget(RadioMin);
    BotSuma = boton("BotSuma", QStringLiteral("Sum.bases"));
    BotImportar = boton("BotImportar", QStringLiteral("Importar"));
    BotMenu = boton("BotMenu", QStringLiteral("Menú"));
    BotAyuda = boton("BotAyuda", QStringLiteral("?"));
    barra->addStretch();
    v->addLayout(barra);

    filaActual = rellenos;
    ComboMinReg = new QComboBox(this);
    ComboMinReg->setObjectName(QStringLiteral("ComboMinReg"));
    // Items follow the order of TiposBase, and the selected index is stored as caso_.ComboMinReg,
    // which bot1Min passes to RellenarCelda.
    for (const TipoDeBase& t : TiposBase)
        ComboMinReg->addItem(t.nombre.toString());
    rellenos->addWidget(ComboMinReg);
    bot1Min = boton("bot1Min", QStringLiteral(" base (...)"));
    BotTodoMin = boton("BotTodoMin", QStringLiteral("Todo mínimos"));
    BotLagunas = boton("BotLagunas", QStringLiteral("Lagunas"));
    Botany = boton("Botany", QStringLiteral("Resto año="));
    BotResto = boton("BotResto", QStringLiteral("Resto ="));
    BotBorResto = boton("BotBorResto", QStringLiteral("Borrar resto"));
    rellenos->addStretch();
    v->addLayout(rellenos);

    auto* opciones = new QHBoxLayout;
    CKMinimosEnEuros = enlace_.marca("CKMinimosEnEuros", QStringLiteral("Ver todos los mínimos en euros"),
                                     &Supuesto::CKMinimosEnEuros);
    CKAvisarTopeMax = enlace_.marca("CKAvisarTopeMax", QStringLiteral("Avisar si la base es > tope máximo"),
                                    &Supuesto::CKAvisarTopeMax);
    CKCambPorMax =
        enlace_.marca("CKCambPorMax", QStringLiteral("Si > tope cambiar por máxima"), &Supuesto::CKCambPorMax);
    CKLagunasDT41 =
        enlace_.marca("CKLagunasDT41", QStringLiteral("Lagunas según DT 41ª LGSS"), &Supuesto::CKLagunasDT41);
    CKLagunasDT41->setToolTip(
        QStringLiteral("Mujeres, y hombres en el supuesto del art. 60.1.b: meses 49 a 60 con la "
                       "base mínima entera y 61 a 84 con el 80 %"));
    for (QCheckBox* c : {CKMinimosEnEuros, CKAvisarTopeMax, CKCambPorMax, CKLagunasDT41})
        opciones->addWidget(c);
    opciones->addStretch();
    v->addLayout(opciones);

    if (tabla_) {
        rejilla_ = new RejillaBases(*tabla_, dialogos_, this);
        rejilla_->setMonedaColor(md_.config().MonedaColor);
        v->addWidget(rejilla_, 1);
        connect(rejilla_, &RejillaBases::importarPedido, this, [this] { importarBases(); });
        // The window's modified mark mirrors the case's flag whenever the grid reports a change.
        connect(rejilla_, &RejillaBases::modificado, this, [this] { window()->setWindowModified(caso_.Modificado); });
        connect(rejilla_, &RejillaBases::restaurado, this, [this] { enlace_.mostrarCaso(); });
    }
    conectarBotones();
    crearMenuMin();
}

// The action is not run here. It is copied into the returned closure and, on each trigger, passed
// with its name to the grid's registrar. The case is marked modified before that, whatever the
// action then does. With no table the closure does nothing.
std::function<void()> PestanaBasesCotizacion::herramienta(const QString& nombre, std::function<void()> accion)
{
    // Every tool works on the grid, and the grid is shown again after it.
    return [this, nombre, accion = std::move(accion)] {
        if (!tabla_)
            return;
        enlace_.marcarModificado();
        rejilla_->registrar(nombre, accion);
        rejilla_->mostrar();
        rejilla_->setFocus();
    };
}

Pregunta PestanaBasesCotizacion::preguntar()
{
    // The callback captures this, so it must not outlive the tab.
    return [this](const QString& t) { return dialogos_.pregunta(t); };
}

void PestanaBasesCotizacion::mostrarAccion(const ResultadoAccion& r)
{
    // Each warning gets its own message box, and the rejection, if any, comes last.
    for (const QString& a : r.avisos)
        dialogos_.mensaje(a);
    if (r.rechazo)
        dialogos_.mensaje(r.rechazo->mensaje);
}

QString PestanaBasesCotizacion::pedirBase(const QString& etiqueta)
{
    const QString titulo = QStringLiteral("Base (")
                           + (md_.config().InicialEnEuros ? QStringLiteral("Euros") : QStringLiteral("Pesetas"))
                           + QStringLiteral(") :");
    // A cancelled dialog gives an empty string. Dots become commas, so "1234.56" is passed on as
    // "1234,56".
    return dialogos_.pedirTexto(titulo, etiqueta).value_or(QString()).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::function<void()> PestanaBasesCotizacion::todoMinimos()
{
    return herramienta(QStringLiteral("todo mínimos"), [this] { MTodoMin(*tabla_); });
}

std::function<void()> PestanaBasesCotizacion::llenarLagunas()
{
    return herramienta(QStringLiteral("llenar lagunas"),
                       [this] { enlace_.rechazar(MLLenarlagunas(*tabla_, preguntar())); });
}

std::function<void()> PestanaBasesCotizacion::rellenarResto(Resto resto)
{
    const QString nombre = resto == Resto::Anyo      ? QStringLiteral("rellenar resto año")
                           : resto == Resto::Periodo ? QStringLiteral("rellenar resto")
                                                     : QStringLiteral("borrar resto");
    return herramienta(nombre, [this, resto] { mostrarAccion(RellenarResto(*tabla_, resto, preguntar())); });
}

void PestanaBasesCotizacion::conectarBotones()
{
    connect(BotA, &QToolButton::clicked, this, herramienta(QStringLiteral("orden ascendente"), [this] {
                // OTemporal is kept in step with the order, so mostrar checks BotA when it is
                // false and BotD when it is true.
                tabla_->CambiarOrden(false);
                caso_.OTemporal = false;
            }));
    connect(BotD, &QToolButton::clicked, this, herramienta(QStringLiteral("orden descendente"), [this] {
                tabla_->CambiarOrden(true);
                caso_.OTemporal = true;
            }));
    // The currency buttons only set the case flag. They are not wrapped in herramienta, so they
    // neither mark the case modified nor redraw the grid.
    connect(BotBasesEuros, &QToolButton::clicked, this, [this] { caso_.BasesEnEuros = true; });
    connect(BotBasesPtas, &QToolButton::clicked, this, [this] { caso_.BasesEnEuros = false; });
    connect(ComboMinReg, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!enlace_.cargando)
            caso_.ComboMinReg = i;
    });
    connect(RadioMin, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (enlace_.cargando || !tabla_)
            return;
        // Index 1 ("Texto") turns on the table's text view, and index 0 turns it off.
        tabla_->RadioMinClick(i == 1);
        rejilla_->mostrar();
    });
    // Both boxes run the same table handler under the same name, after the binding from
    // enlace_.marca has stored the box in the case.
    for (QCheckBox* c : {CKMinimosEnEuros, CKCambPorMax})
        connect(c, &QCheckBox::clicked, this,
                herramienta(QStringLiteral("mínimos en euros"), [this] { tabla_->CKMinimosEnEurosClick(); }));
    connect(bot1Min, &QToolButton::clicked, this, herramienta(QStringLiteral("base mínima"), [this] {
                mostrarAccion(tabla_->RellenarCelda(caso_.ComboMinReg));
            }));
    connect(BotTodoMin, &QToolButton::clicked, this, todoMinimos());
    connect(BotLagunas, &QToolButton::clicked, this, llenarLagunas());
    connect(Botany, &QToolButton::clicked, this, rellenarResto(Resto::Anyo));
    connect(BotResto, &QToolButton::clicked, this, rellenarResto(Resto::Periodo));
    connect(BotBorResto, &QToolButton::clicked, this, rellenarResto(Resto::Borrar));
    connect(BotSuma, &QToolButton::clicked, this, [this] {
        if (!tabla_)
            return;
        tabla_->VerImporte();
        MostrarSumaBases(MSumBasesExecute(*tabla_), window());
    });
    connect(BotImportar, &QToolButton::clicked, this, [this] { importarBases(); });
    connect(BotAyuda, &QToolButton::clicked, this, [this] { enlace_.pedirAyuda(QStringLiteral("EntradaBases")); });
    connect(BotMenu, &QToolButton::clicked, this, [this] { MenuMin->popup(QCursor::pos()); });
}

void PestanaBasesCotizacion::crearMenuMin()
{
    MenuMin = new QMenu(this);
    MenuMin->setObjectName(QStringLiteral("MenuMin"));
    auto* minimas = MenuMin->addMenu(QStringLiteral("Bases mínimas"));
    const std::pair<const char*, int> tipos[] = {{"General", 1},      {"Autónomos", 2}, {"Agrario C.A.", 3},
                                                 {"Agrario C.P.", 4}, {"E.Hogar", 5},   {"Autónomos 50 años", 6},
                                                 {"Agr.CP nuevo", 7}};
    auto minima = [this](int tipo) {
        return herramienta(tipo == kTipoTope ? QStringLiteral("tope cotización") : QStringLiteral("base mínima"),
                           [this, tipo] {
                               caso_.ComboMinReg = tipo;
                               mostrarAccion(tabla_->RellenarCelda(tipo));
                           });
    };
    for (const auto& [nombre, tipo] : tipos)
        minimas->addAction(QString::fromUtf8(nombre), this, minima(tipo));
    auto tecla = [this](const QString& texto, std::function<void()> accion, Qt::Key k) {
        MenuMin->addAction(texto, this, std::move(accion))->setShortcut(QKeySequence(Qt::CTRL | k));
    };
    tecla(QStringLiteral("Tope cotización"), minima(kTipoTope), Qt::Key_T);
    // The action is created without text. Its caption is set each time the menu opens, from
    // CaptionTodoMin on the current ComboMinReg.
    MTodoMinAccion = MenuMin->addAction(QString(), this, todoMinimos());
    MTodoMinAccion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(MenuMin, &QMenu::aboutToShow, this, [this] { MTodoMinAccion->setText(CaptionTodoMin(caso_.ComboMinReg)); });
    MenuMin->addAction(QStringLiteral("Llenar lagunas"), this, llenarLagunas());
    tecla(QStringLiteral("Rellenar resto año igual"), rellenarResto(Resto::Anyo), Qt::Key_A);
    tecla(QStringLiteral("Rellenar resto igual"), rellenarResto(Resto::Periodo), Qt::Key_R);
    tecla(QStringLiteral("B&orrar resto bases"), rellenarResto(Resto::Borrar), Qt::Key_X);
    MenuMin->addAction(QStringLiteral("Promedio ult. 6 meses"), this,
                       herramienta(QStringLiteral("promedio"), [this] { mostrarAccion(Promedio(*tabla_, 6)); }));
    MenuMin->addAction(QStringLiteral("Promedio últ. X meses"), this, herramienta(QStringLiteral("promedio"), [this] {
                           // A cancel or an empty answer leaves the table alone. Any other text
                           // goes unparsed to PromedioMeses.
                           const auto n = dialogos_.pedirTexto(QStringLiteral("Introduzca número de meses a promediar"),
                                                               QStringLiteral("Nº de meses: "));
                           if (n && !n->isEmpty())
                               mostrarAccion(PromedioMeses(*tabla_, *n));
                       }));
    MenuMin->addAction(QStringLiteral("Todo el año X"), this, herramienta(QStringLiteral("todo el año"), [this] {
                           enlace_.rechazar(MTotAny(
                               *tabla_, pedirBase(QStringLiteral("Introduzca base para todo el año")), preguntar()));
                       }));
    MenuMin->addAction(
        QStringLiteral("Increm, sig. año  X%"), this, herramienta(QStringLiteral("incremento siguiente año"), [this] {
            enlace_.rechazar(MIncrem(*tabla_, pedirBase(QStringLiteral("Introduzca % a incrementar el siguiente año")),
                                     preguntar()));
        }));
    MenuMin->addAction(
        QStringLiteral("Incrementar % resto años"), this, herramienta(QStringLiteral("incremento resto años"), [this] {
            enlace_.rechazar(MIncremResto(
                *tabla_, pedirBase(QStringLiteral("Introduzca % a incrementar es resto de años")), preguntar()));
        }));
    // Triggering the action clicks BotSuma, so the menu and the button share one handler.
    MenuMin->addAction(QStringLiteral("Sumar bases"), BotSuma, &QToolButton::click);
    MenuMin->addAction(QStringLiteral("Copiar bases al portapapeles"), this, [this] {
        if (!tabla_)
            return;
        const BasesCopiadas c = CopiarBasesPP(*tabla_, preguntar());
        QGuiApplication::clipboard()->setText(c.texto);
        dialogos_.mensaje(c.aviso);
    });
    MenuMin->addAction(QStringLiteral("Importar bases cotización"), BotImportar, &QToolButton::click);
    MenuMin->addAction(QStringLiteral("Pegar bases"), this, [this] {
        if (rejilla_)
            rejilla_->pegar();
    });
    MenuMin->addAction(QStringLiteral("&Borrar bases"), this, herramienta(QStringLiteral("borrar bases"), [this] {
                           tabla_->MBorrarBasesExecute(preguntar());
                       }));
    // The action has no slot, and choosing it only closes the menu.
    MenuMin->addAction(QStringLiteral("Cerrar"));
    if (rejilla_) {
        rejilla_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(rejilla_, &QWidget::customContextMenuRequested, this, [this] {
            // In text view the custom menu is not offered.
            if (!tabla_->vistaTexto())
                MenuMin->popup(QCursor::pos());
        });
        // Adding the menu's actions to the grid makes their Ctrl shortcuts available without
        // opening the menu.
        rejilla_->addActions(MenuMin->actions());
    }
}

void PestanaBasesCotizacion::mostrarPeriodo()
{
    LPeriodoBases->setText(TextoPeriodo(caso_));
    const auto mesesDelHecho = MesesDelHecho(caso_);
    BotAmpliarPeriodo->setVisible(mesesDelHecho && *mesesDelHecho > caso_.NumMeses);
    // The caption is set even while the button is hidden; with no months from the rule it reads 0.
    BotAmpliarPeriodo->setText(QStringLiteral("Ampliar el periodo a %1 meses").arg(mesesDelHecho.value_or(0)));
}

void PestanaBasesCotizacion::mostrar()
{
    // The DT 41ª gap option shows only for ComboPresta 0 when BaseReguladoraRDL2_2023 holds for
    // the case.
    CKLagunasDT41->setVisible(caso_.ComboPresta == 0 && BaseReguladoraRDL2_2023(caso_));
    ComboMinReg->setCurrentIndex(caso_.ComboMinReg);
    BotA->setChecked(!caso_.OTemporal);
    BotD->setChecked(caso_.OTemporal);
    BotBasesEuros->setChecked(caso_.BasesEnEuros);
    BotBasesPtas->setChecked(!caso_.BasesEnEuros);
}

void PestanaBasesCotizacion::verImportes()
{
    if (tabla_ && tabla_->vistaTexto()) {
        tabla_->VerImporte();
        // Setting index 0 fires currentIndexChanged, which calls RadioMinClick(false) and redraws
        // the grid unless the link is loading.
        RadioMin->setCurrentIndex(0);
    }
}

void PestanaBasesCotizacion::importarBases()
{
    if (!tabla_)
        return;
    // Unlike herramienta, this does not mark the case modified first. The window's mark is
    // refreshed from caso_.Modificado after the grid is redrawn.
    rejilla_->registrar(QStringLiteral("importar bases"),
                        [this] { MImportarBasesExecute(*tabla_, dialogos_, window()); });
    rejilla_->mostrar();
    window()->setWindowModified(caso_.Modificado);
}

}  // namespace qv

/*
 * Base dialog for the qualifying-period windows. It builds the entry of a period, the list of
 * periods with the manual days, the regime filter, the priority list and the footer, and leaves
 * dates and totals to the derived window through mostrarTotales and reiniciar. All data lives in
 * calc_: each handler writes into it, mostrarListas redraws the list, filter and priorities from
 * it, and cambio then recalculates or shows the out-of-date notice. Fields are checked when they
 * lose focus, through eventFilter, with cifras_ holding the preview figures of the period being
 * entered. The first showEvent calls reiniciar, because a virtual call made from this constructor
 * could not reach the derived window.
 */
#include "ui/formcarencia.h"

#include "common/texts.h"
#include "ui/controlcampo.h"
#include "ui/controles.h"
#include "ui/formverregim.h"
#include "ui/impresion.h"
#include "ui/listadosperiodos.h"
#include "ui/tablaperiodos.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QLineEdit* fecha(const char* nombre)
{
    // The object name matters: avisar finds the field to focus by name. Ten characters is the
    // length of the 'dd/mm/aaaa' hint.
    auto* e = nombrado(new QLineEdit, nombre);
    e->setMaxLength(10);
    e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    return e;
}

}  // namespace

// --- The shared window ---

TFormCarencia::TFormCarencia(ModuloDatos& md, Dialogos& dialogos, CalculadoraCarencia& calculadora, QWidget* parent)
    : QDialog(parent)
    , md_(md)
    , dialogos_(dialogos)
    , calc_(calculadora)
{
    // FHCau_, FNac_ and CKL40_ are created here, but the derived window places them in zonaDatos_;
    // the three zones start as empty layouts for it to fill.
    FHCau_ = fecha("FHCau");
    FNac_ = fecha("FNac");
    CKL40_ = nombrado(new QCheckBox, "CKL40");
    zonaDatos_ = new QVBoxLayout;
    zonaTotales_ = new QVBoxLayout;
    zonaDetalle_ = new QHBoxLayout;

    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(zonaDatos_);
    izquierda->addWidget(crearEntrada());
    crearListaPeriodos(izquierda);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(zonaTotales_);
    derecha->addLayout(zonaDetalle_);
    derecha->addStretch(1);
    auto* cuerpo = new QHBoxLayout;
    // Stretch factors 3, 1 and 2 share the width among entry and list, regimes, and totals.
    cuerpo->addLayout(izquierda, 3);
    cuerpo->addLayout(crearRegimenes(), 1);
    cuerpo->addLayout(derecha, 2);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cuerpo, 1);
    principal->addLayout(crearPie());
}

QGroupBox* TFormCarencia::crearEntrada()
{
    auto* periodo = nombrado(new QGroupBox(QStringLiteral("Período cotizado")), "GrupoPeriodo");
    ComboRegimen_ = nombrado(new QComboBox, "ComboRegimen");
    ComboRegimen_->addItems(NombresRegimen());
    F1ini_ = fecha("F1ini");
    F1fin_ = fecha("F1fin");
    // '1000' is also the value that sumar and limpiarEntrada put back after each period.
    Coef1_ = nombrado(new QLineEdit(QStringLiteral("1000")), "Coef1");
    Coef1_->setMaxLength(4);
    X15_ = nombrado(new QCheckBox(QStringLiteral("x 1,5")), "X15");
    X15_->setChecked(true);
    BotSuma_ = boton(QStringLiteral("+"), "BotSuma", QStringLiteral("Añade periodo a la lista"));
    dies1_ = nombrado(new QLabel, "dies1");
    DiesCuo1_ = nombrado(new QLabel, "DiesCuo1");
    dies1act_ = nombrado(new QLabel, "dies1act");
    diescuo1act_ = nombrado(new QLabel, "diescuo1act");
    auto* entrada = new QGridLayout(periodo);
    entrada->addWidget(new QLabel(QStringLiteral("Régimen")), 0, 0);
    entrada->addWidget(new QLabel(QStringLiteral("Desde")), 0, 1);
    entrada->addWidget(new QLabel(QStringLiteral("Hasta")), 0, 2);
    entrada->addWidget(new QLabel(QStringLiteral("x 1000")), 0, 3);
    entrada->addWidget(ComboRegimen_, 1, 0);
    entrada->addWidget(F1ini_, 1, 1);
    entrada->addWidget(F1fin_, 1, 2);
    entrada->addWidget(Coef1_, 1, 3);
    entrada->addWidget(X15_, 1, 4);
    entrada->addWidget(BotSuma_, 1, 5);
    entrada->addWidget(new QLabel(QStringLiteral("Días / D.cuota:")), 2, 0);
    entrada->addWidget(dies1_, 2, 1);
    entrada->addWidget(DiesCuo1_, 2, 2);
    entrada->addWidget(dies1act_, 3, 1);
    entrada->addWidget(diescuo1act_, 3, 2);

    // Enter in these four fields moves to the next control; eventFilter does this for every widget
    // that pasarConIntro registers.
    for (QWidget* w : {static_cast<QWidget*>(F1ini_), static_cast<QWidget*>(F1fin_), static_cast<QWidget*>(Coef1_),
                       static_cast<QWidget*>(X15_)})
        pasarConIntro(w);
    // The filter lets a '+' key on this button add the period.
    BotSuma_->installEventFilter(this);
    // Only the general regime takes a coefficient and the x 1,5 choice. activated fires on a user
    // choice, not when the index is set by code.
    connect(ComboRegimen_, &QComboBox::activated, this, &TFormCarencia::regimenElegido);
    connect(BotSuma_, &QPushButton::clicked, this, &TFormCarencia::sumar);
    // Clicking x 1,5 redraws the preview figures at once, without waiting for the focus to leave.
    connect(X15_, &QCheckBox::clicked, this, &TFormCarencia::previsualizar15);
    return periodo;
}

void TFormCarencia::crearListaPeriodos(QVBoxLayout* zona)
{
    ListaPeriodos_ = tablaPeriodos("ListaPeriodos");
    // The filter handles the Delete key on the table and the focus changes that decide whether
    // BotBorrarLista_ is enabled.
    ListaPeriodos_->installEventFilter(this);
    BotBorrarLista_ = nombrado(new QToolButton, "BotBorrarLista");
    BotBorrarLista_->setText(QStringLiteral("X"));
    BotBorrarLista_->setToolTip(QStringLiteral("Borra periodo/s seleccionado/s"));
    // NoFocus keeps the focus on the table when the button is clicked. Otherwise the click would
    // move the focus away, and the FocusOut would disable the button through actualizarBorrar.
    BotBorrarLista_->setFocusPolicy(Qt::NoFocus);
    BotBorrarLista_->setEnabled(false);
    LNumPeriodos_ = nombrado(new QLabel, "LNumPeriodos");
    auto* cabeceraLista = new QHBoxLayout;
    cabeceraLista->addWidget(LNumPeriodos_, 1);
    cabeceraLista->addWidget(BotBorrarLista_);

    Dies0_ = nombrado(new QLineEdit, "Dies0");
    Dies0_->setMaxLength(5);
    // Dies0_ is filtered for '+' (add), '-' (clear) and the check on leaving it.
    Dies0_->installEventFilter(this);
    auto* BotManSum = boton(QStringLiteral("+"), "BotManSum");
    auto* BotManBor = boton(QStringLiteral("x"), "BotManBor");
    auto* manual = new QHBoxLayout;
    manual->addWidget(new QLabel(QStringLiteral("Sumando manual")));
    manual->addWidget(Dies0_);
    manual->addWidget(BotManSum);
    manual->addWidget(BotManBor);

    zona->addLayout(cabeceraLista);
    zona->addWidget(ListaPeriodos_, 1);
    zona->addLayout(manual);
    connect(BotBorrarLista_, &QToolButton::clicked, this, &TFormCarencia::borrarPeriodo);
    connect(BotManSum, &QPushButton::clicked, this, &TFormCarencia::sumarManual);
    // Clears the manual days in the field and in calc_, then recalculates at once, even with
    // automatic calculation off.
    connect(BotManBor, &QPushButton::clicked, this, [this] {
        Dies0_->clear();
        calc_.Dies0 = 0;
        recalcular();
    });
}

QVBoxLayout* TFormCarencia::crearRegimenes()
{
    auto* filtro = nombrado(new QGroupBox(QStringLiteral("Regímenes")), "ListaReg");
    auto* lineasFiltro = new QVBoxLayout(filtro);
    // One checkbox per regime, indexed like NombresRegimen() and calc_.ListaReg; object names
    // CKReg0, CKReg1 and so on follow the index.
    for (int r = 0; r < kNumRegimenes; ++r) {
        ListaReg_[std::size_t(r)] = new QCheckBox(NombresRegimen()[r]);
        ListaReg_[std::size_t(r)]->setObjectName(QStringLiteral("CKReg%1").arg(r));
        lineasFiltro->addWidget(ListaReg_[std::size_t(r)]);
        // A toggle copies every checkbox into calc_. mostrarListas blocks these signals while it
        // sets the boxes from calc_, so a redraw does not loop back here.
        connect(ListaReg_[std::size_t(r)], &QCheckBox::toggled, this, &TFormCarencia::filtroCambiado);
    }
    auto* BotTodosReg = boton(QStringLiteral("Todos los rég."), "BotTodosReg");
    auto* BotNingunReg = boton(QStringLiteral("X"), "BotNingunReg");
    auto* botonesFiltro = new QHBoxLayout;
    botonesFiltro->addWidget(BotTodosReg);
    botonesFiltro->addWidget(BotNingunReg);
    lineasFiltro->addLayout(botonesFiltro);

    ListaPrior_ = nombrado(new QListWidget, "ListaPrior");
    ListaPrior_->setDragDropMode(QAbstractItemView::InternalMove);
    ListaPrior_->setDefaultDropAction(Qt::MoveAction);
    auto* prioridades = new QVBoxLayout;
    prioridades->addWidget(new QLabel(QStringLiteral("Prioridad")));
    prioridades->addWidget(ListaPrior_);

    auto* centro = new QVBoxLayout;
    centro->addWidget(filtro);
    centro->addLayout(prioridades);
    connect(BotTodosReg, &QPushButton::clicked, this, [this] {
        // Writing calc_ first and redrawing with signals blocked avoids one filtroCambiado call
        // per checkbox.
        calc_.ListaReg.fill(true);
        mostrarListas();
        cambio();
    });
    connect(BotNingunReg, &QPushButton::clicked, this, [this] {
        calc_.ListaReg.fill(false);
        mostrarListas();
        cambio();
    });
    // A drop may move the row or remove and insert it: the order is read once it is over.
    auto leerOrden = [this] { QTimer::singleShot(0, this, &TFormCarencia::prioridadesMovidas); };
    // One drop may fire several of these. prioridadesMovidas ignores a read that equals calc_ or
    // has a different length, so repeats and half-finished drops change nothing.
    connect(ListaPrior_->model(), &QAbstractItemModel::rowsMoved, this, leerOrden);
    connect(ListaPrior_->model(), &QAbstractItemModel::rowsInserted, this, leerOrden);
    connect(ListaPrior_->model(), &QAbstractItemModel::rowsRemoved, this, leerOrden);
    return centro;
}

QHBoxLayout* TFormCarencia::crearPie()
{
    Automatico_ = nombrado(new QCheckBox(QStringLiteral("Cálculo automático")), "Automatico");
    Automatico_->setChecked(true);
    BotTotal_ = boton(QStringLiteral("Calcular"), "BotTotal", QStringLiteral("Actualiza los totales"));
    // Calcular is only needed, and only enabled, while automatic calculation is off.
    BotTotal_->setEnabled(false);
    LNoActualizados_ = nombrado(new QLabel(QStringLiteral("Los totales no están actualizados")), "LNoActualizados");
    LNoActualizados_->setStyleSheet(QStringLiteral("color: red"));
    LNoActualizados_->hide();
    PanelCalculo_ = nombrado(new QLabel, "PanelCalculo");
    PanelCalculo_->hide();

    auto* BotBorrarTodo = boton(QStringLiteral("Borrar todos los datos"), "BotBorrarTodo");
    auto* BotCuadro = boton(QStringLiteral("Cuadro regímenes"), "BotCuadro");
    auto* BotImprimirVentana = boton(QStringLiteral("Imprimir"), "BotImprimirVentana");
    auto* BotImprimirPeriodos =
        boton(QStringLiteral("Listado"), "BotImprimirPeriodos", QStringLiteral("Imprime periodos"));
    auto* BotCerrar = boton(QStringLiteral("&Cerrar"), "BotCerrar");

    auto* pie = new QHBoxLayout;
    pie->addWidget(Automatico_);
    pie->addWidget(BotTotal_);
    pie->addWidget(LNoActualizados_);
    pie->addWidget(PanelCalculo_);
    pie->addStretch(1);
    pie->addWidget(BotBorrarTodo);
    pie->addWidget(BotCuadro);
    pie->addWidget(BotImprimirVentana);
    pie->addWidget(BotImprimirPeriodos);
    pie->addWidget(BotCerrar);
    // Turning automatic calculation back on recalculates at once; a success also hides the
    // out-of-date notice.
    connect(Automatico_, &QCheckBox::toggled, this, [this](bool on) {
        BotTotal_->setEnabled(!on);
        if (on)
            recalcular();
    });
    connect(BotTotal_, &QPushButton::clicked, this, &TFormCarencia::recalcular);
    connect(BotBorrarTodo, &QPushButton::clicked, this, [this] { reiniciar(); });
    connect(BotCuadro, &QPushButton::clicked, this, &TFormCarencia::cuadroRegimenes);
    connect(BotImprimirVentana, &QPushButton::clicked, this, [this] { ImprimirVentana(this, dialogos_); });
    connect(BotImprimirPeriodos, &QPushButton::clicked, this, &TFormCarencia::imprimirPeriodos);
    connect(BotCerrar, &QPushButton::clicked, this, &TFormCarencia::reject);
    return pie;
}

// Only installs the filter. eventFilter moves the focus on Enter for any filtered widget other
// than BotSuma_ and ListaPeriodos_.
void TFormCarencia::pasarConIntro(QWidget* w)
{
    w->installEventFilter(this);
}

EntradaPeriodo TFormCarencia::entrada() const
{
    // A copy of the entry fields. The checks take it by reference and may rewrite its texts, which
    // the callers copy back into the fields.
    return EntradaPeriodo{ComboRegimen_->currentIndex(), F1ini_->text(), F1fin_->text(), Coef1_->text(),
                          X15_->isChecked()};
}

void TFormCarencia::mostrarCifras()
{
    dies1_->setText(cifras_.textoDies1());
    DiesCuo1_->setText(cifras_.textoDiesCuo1());
    dies1act_->setText(cifras_.textoDies1act());
    diescuo1act_->setText(cifras_.textoDiescuo1act());
}

void TFormCarencia::avisar(const Rechazo& rechazo)
{
    // Each line of the message becomes a message of its own, shown in order. The focus then goes
    // to the field named by nombreDeControl, if a child with that name exists; Campo::Ninguno
    // moves no focus.
    for (const QString& linea : rechazo.mensaje.split(QLatin1Char('\n')))
        dialogos_.mensaje(linea);
    if (rechazo.campo != Campo::Ninguno) {
        if (auto* w = findChild<QWidget*>(nombreDeControl(rechazo.campo)))
            w->setFocus();
    }
}

void TFormCarencia::regimenElegido(int regimen)
{
    const bool general = regimen == kRegGeneral;
    Coef1_->setEnabled(general);
    X15_->setEnabled(general);
}

void TFormCarencia::salirF1ini()
{
    EntradaPeriodo e = entrada();
    // On a refusal the field keeps the typed text and avisar focuses it; only an accepted entry
    // writes e.F1ini back.
    if (auto r = SalirF1ini(e))
        return avisar(*r);
    F1ini_->setText(e.F1ini);
}

void TFormCarencia::salirF1fin()
{
    EntradaPeriodo e = entrada();
    // The end date is checked against calc_.FHCau; the preview figures in cifras_ are redrawn only
    // on success.
    if (auto r = SalirF1fin(e, calc_.FHCau, cifras_))
        return avisar(*r);
    F1fin_->setText(e.F1fin);
    mostrarCifras();
}

void TFormCarencia::salirCoef1()
{
    EntradaPeriodo e = entrada();
    const auto r = SalirCoef1(e, cifras_);
    // Unlike the dates, the coefficient text is written back even when it is refused, before the
    // message.
    Coef1_->setText(e.Coef1);
    if (r)
        return avisar(*r);
    mostrarCifras();
    // The derived window's hook runs only after a valid coefficient.
    coeficienteLeido();
}

void TFormCarencia::previsualizar15()
{
    Previsualizar15(entrada(), calc_.FHCau, cifras_);
    mostrarCifras();
}

void TFormCarencia::sumar()
{
    // Also guards the '+' key path, which calls sumar directly from eventFilter.
    if (!entradaPermitida_)
        return;
    PeriodoCotizado p;
    // On a refusal nothing is added and the fields keep their text.
    if (auto r = PeriodoDeEntrada(entrada(), calc_.FHCau, cifras_, p))
        return avisar(*r);
    mostrarCifras();
    calc_.anyadir(p);
    // After adding, the entry is reset for the next period and the focus returns to the start
    // date.
    F1ini_->clear();
    F1fin_->clear();
    Coef1_->setText(QStringLiteral("1000"));
    mostrarListas();
    F1ini_->setFocus();
    cambio();
}

void TFormCarencia::borrarPeriodo()
{
    const int fila = ListaPeriodos_->currentRow();
    // Works on the current row only. The period is deleted by the id stored as UserRole data on
    // the row's first cell; no current row, or a missing cell, does nothing.
    if (!entradaPermitida_ || fila < 0 || !ListaPeriodos_->item(fila, 0))
        return;
    calc_.borrar(ListaPeriodos_->item(fila, 0)->data(Qt::UserRole).toLongLong());
    mostrarListas();
    cambio();
}

bool TFormCarencia::salirDies0()
{
    // Returns true only when the days differ from calc_.Dies0, so leaving the field unchanged
    // triggers no cambio; a refused text leaves calc_.Dies0 as it was.
    int dias = 0;
    if (auto r = LeerDies0(Dies0_->text(), dias)) {
        avisar(*r);
        return false;
    }
    const bool cambia = dias != calc_.Dies0;
    calc_.Dies0 = dias;
    return cambia;
}

void TFormCarencia::sumarManual()
{
    int dias = 0;
    // Unlike leaving the field, '+' recalculates even when the days are unchanged and even with
    // automatic calculation off.
    if (auto r = LeerDies0(Dies0_->text(), dias))
        return avisar(*r);
    calc_.Dies0 = dias;
    recalcular();
}

void TFormCarencia::filtroCambiado()
{
    for (int r = 0; r < kNumRegimenes; ++r)
        calc_.ListaReg[std::size_t(r)] = ListaReg_[std::size_t(r)]->isChecked();
    mostrarListas();
    cambio();
}

void TFormCarencia::prioridadesMovidas()
{
    QStringList nombres;
    for (int i = 0; i < ListaPrior_->count(); ++i)
        nombres << ListaPrior_->item(i)->text();
    // Equal lists mean nothing moved. A different size means the drop is still in progress, for
    // example 4 names in calc_ but 3 in the widget after the remove and before the insert.
    if (nombres == calc_.ListaPrior || nombres.size() != calc_.ListaPrior.size())
        return;
    calc_.ListaPrior = nombres;
    cambio();
}

void TFormCarencia::permitirEntrada(bool permitir)
{
    // Coef1_ and X15_ also need the general regime. The delete button is re-evaluated because it
    // depends on entradaPermitida_.
    entradaPermitida_ = permitir;
    for (QWidget* w : {static_cast<QWidget*>(ComboRegimen_), static_cast<QWidget*>(F1ini_),
                       static_cast<QWidget*>(F1fin_), static_cast<QWidget*>(BotSuma_)})
        w->setEnabled(permitir);
    const bool general = ComboRegimen_->currentIndex() == kRegGeneral;
    Coef1_->setEnabled(permitir && general);
    X15_->setEnabled(permitir && general);
    actualizarBorrar();
}

void TFormCarencia::limpiarEntrada()
{
    F1ini_->clear();
    F1fin_->clear();
    Coef1_->setText(QStringLiteral("1000"));
    Dies0_->clear();
    // Also zeroes calc_.Dies0 and the preview figures. Nothing is recalculated here.
    calc_.Dies0 = 0;
    cifras_ = CifrasPeriodo{};
    mostrarCifras();
}

void TFormCarencia::actualizarBorrar()
{
    // Enabled only when entry is allowed, the table has focus and it has at least one row.
    BotBorrarLista_->setEnabled(entradaPermitida_ && ListaPeriodos_->hasFocus() && ListaPeriodos_->rowCount() > 0);
}

void TFormCarencia::mostrarListas()
{
    llenarTablaPeriodos(ListaPeriodos_, calc_.periodos());
    LNumPeriodos_->setText(QStringLiteral("Núm. periodos: ") + QString::number(ListaPeriodos_->rowCount()));
    actualizarBorrar();

    for (int r = 0; r < kNumRegimenes; ++r) {
        // Blocked so that setting the boxes from calc_ does not run filtroCambiado.
        const QSignalBlocker b(ListaReg_[std::size_t(r)]);
        ListaReg_[std::size_t(r)]->setChecked(calc_.ListaReg[std::size_t(r)]);
    }
    // Blocking the model keeps clear and addItems from firing the row signals that would queue
    // prioridadesMovidas.
    const QSignalBlocker b(ListaPrior_->model());
    ListaPrior_->clear();
    ListaPrior_->addItems(calc_.ListaPrior);
}

void TFormCarencia::cambio()
{
    if (Automatico_->isChecked()) {
        recalcular();
        return;
    }
    LNoActualizados_->show();
}

bool TFormCarencia::recalcular()
{
    // PanelCalculo_ shows each stage the calculator reports and is hidden again after calcular
    // returns, whether it failed or not.
    PanelCalculo_->show();
    const ResultadoRegla fallo = calc_.calcular(
        [this](const QString& etapa) { PanelCalculo_->setText(QStringLiteral("Calculando: ") + etapa); });
    PanelCalculo_->hide();
    // On failure the totals are not redrawn and the out-of-date notice is left as it was.
    if (fallo) {
        avisar(*fallo);
        return false;
    }
    LNoActualizados_->hide();
    mostrarTotales();
    return true;
}

void TFormCarencia::cuadroRegimenes()
{
    CuadroRegimen cuadro;
    // Lists and totals are refreshed whether or not the table was built; the table opens only when
    // there was no failure.
    const ResultadoRegla fallo = calc_.CuadroRegimenes(cuadro);
    mostrarListas();
    cambio();
    if (fallo)
        return avisar(*fallo);
    mostrarCuadro(cuadro);
}

void TFormCarencia::mostrarCuadro(const CuadroRegimen& cuadro)
{
    // Shown modally; the derived window overrides this to open its own table class.
    TFormVerRegim ventana(md_, dialogos_, cuadro, this);
    ventana.exec();
}

void TFormCarencia::imprimirPeriodos()
{
    // With no periods only a message is shown. Otherwise the totals are first brought up to date,
    // or marked out of date, and two listings are previewed: calc_.PC and calc_.PC2.
    if (calc_.PC.cuenta() == 0) {
        dialogos_.mensaje(QStringLiteral("No hay ningún periodo"));
        return;
    }
    cambio();
    PrevisualizarListado(ListadoPeriodos(QStringLiteral("Periodos cotizados"), calc_.PC.filas()), false, this);
    PrevisualizarListado(ListadoPeriodos(QStringLiteral("Desglose periodos cotizados"), calc_.PC2.filas()), true, this);
}

void TFormCarencia::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // abierta_ makes reiniciar run only on the first show; hiding and showing again keeps the
    // data.
    if (!abierta_) {
        abierta_ = true;
        reiniciar();
    }
}

QLabel* TFormCarencia::cifra(const char* nombre)
{
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void TFormCarencia::colorear(QLabel* l, bool verde)
{
    l->setStyleSheet(verde ? QStringLiteral("color: green") : QStringLiteral("color: red"));
}

void TFormCarencia::reject()
{
    // Asks only when calc_.PC holds periods, and a 'no' keeps the window open. Cerrar and Escape
    // both end here.
    if (calc_.PC.cuenta() > 0
        && !dialogos_.pregunta(QStringLiteral("Estos datos no se almacenan. ¿Seguro que quiere salir?")))
        return;
    QDialog::reject();
}

bool TFormCarencia::eventFilter(QObject* objeto, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool intro = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // '+' on the add button adds the period instead of reaching the button.
        if (objeto == BotSuma_ && tecla->text() == QLatin1String("+")) {
            sumar();
            return true;
        }
        if (objeto == ListaPeriodos_ && tecla->key() == Qt::Key_Delete) {
            borrarPeriodo();
            return true;
        }
        if (objeto == Dies0_) {
            if (tecla->text() == QLatin1String("+")) {
                sumarManual();
                return true;
            }
            if (tecla->text() == QLatin1String("-")) {
                Dies0_->clear();
                calc_.Dies0 = 0;
                recalcular();
                return true;
            }
        }
        // Enter in any other filtered widget moves to the next child and is consumed; BotSuma_ and
        // ListaPeriodos_ keep their own Enter handling.
        if (intro && w && objeto != BotSuma_ && objeto != ListaPeriodos_) {
            focusNextChild();
            return true;
        }
    }
    // Focus entering or leaving the table re-evaluates the delete button.
    if (objeto == ListaPeriodos_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        actualizarBorrar();
    // Leaving a field checks it; a message box taking the focus must not check it again.
    if (event->type() == QEvent::FocusOut && !validando_ && isVisible()) {
        // isVisible skips these checks while the window is hidden, such as focus changes during
        // closing.
        validando_ = true;
        if (objeto == F1ini_)
            salirF1ini();
        else if (objeto == F1fin_)
            salirF1fin();
        else if (objeto == Coef1_)
            salirCoef1();
        else if (objeto == X15_)
            previsualizar15();
        else if (objeto == Dies0_ && salirDies0())
            cambio();
        validando_ = false;
    }
    // Every event not consumed above still reaches QDialog, including the FocusOut events just
    // checked.
    return QDialog::eventFilter(objeto, event);
}

}  // namespace qv

/*
 * Implements the saved-case search window and its wait window. A folder read runs LeerCarpeta on a
 * QThread and publishes progress through atomic counters, which a 50 ms timer copies into the wait
 * window. When the thread finishes, the rows are handed to BusquedaSupuestos, and every query
 * (text, order, direction) rebuilds the table model from it. Each reading carries a number, and
 * pararLectura disconnects the thread, so a stopped reading never reaches lecturaTerminada. done
 * and the destructor both call pararLectura, so the thread is cancelled and joined before the
 * window goes away.
 */
#include "ui/formbuscar.h"

#include "refdata/refdata.h"

#include <QAbstractTableModel>
#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace qv {

namespace {

const QString kNoHaySupuestos = QStringLiteral("En esta carpeta no hay ningún supuesto");

// The search text is typed in capitals.
class Mayusculas : public QValidator {
public:
    using QValidator::QValidator;
    // validate may change the text in place, so the box shows capitals and both textChanged and
    // the query receive them.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Widths of the grid's columns, in average characters.
const int kAnchos[] = {14, 30, 10, 5, 10, 10, 10, 10, 16, 13, 30, 30, 40};

// Gives the object name for each order action. The switch covers every OrdenSupuestos value, and
// Q_UNREACHABLE marks the fall-through as impossible.
QString nombreAccion(OrdenSupuestos orden)
{
    switch (orden) {
    case OrdenSupuestos::Nombre:
        return QStringLiteral("MOrdenNombre");
    case OrdenSupuestos::Expediente:
        return QStringLiteral("MOrdenExpediente");
    case OrdenSupuestos::Supuesto:
        return QStringLiteral("MOrdenSupuesto");
    case OrdenSupuestos::FCreac:
        return QStringLiteral("MOrdenFCreac");
    case OrdenSupuestos::FModif:
        return QStringLiteral("MOrdenFModif");
    case OrdenSupuestos::FNac:
        return QStringLiteral("MOrdenFNac");
    case OrdenSupuestos::Edad:
        return QStringLiteral("MOrdenEdad");
    case OrdenSupuestos::HechoCaus:
        return QStringLiteral("MOrdenHechoCaus");
    }
    Q_UNREACHABLE();
}

QPushButton* boton(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);  // Enter in the search text must not press a button
    return b;
}

}  // namespace

// The rows of the last query as the grid shows them.
class ModeloSupuestos : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Resets the whole model because each query returns a fresh list; views drop their selection
    // and read every row again.
    void poner(std::vector<FilaSupuesto> filas)
    {
        beginResetModel();
        filas_ = std::move(filas);
        endResetModel();
    }
    const std::vector<FilaSupuesto>& filas() const { return filas_; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override
    {
        // A flat table: only the invisible root has rows or columns.
        return padre.isValid() ? 0 : int(filas_.size());
    }
    int columnCount(const QModelIndex& padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : int(columnas_.size());
    }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        // Display and tooltip get the same text, so hovering over a cut-off cell shows it in full.
        if (!i.isValid() || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole))
            return {};
        return TextoColumna(filas_[std::size_t(i.row())], i.column());
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        // QStringList::value gives an empty string for a section past the last title.
        if (o == Qt::Horizontal && rol == Qt::DisplayRole)
            return columnas_.value(seccion);
        return QAbstractTableModel::headerData(seccion, o, rol);
    }

private:
    // Column titles are taken once per model, and columnCount follows their number.
    const QStringList columnas_ = ColumnasBusqueda();
    std::vector<FilaSupuesto> filas_;
};

TFormEspere::TFormEspere(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEspere"));
    setWindowTitle(QStringLiteral("Trabajando..."));
    auto* l = new QVBoxLayout(this);
    auto* espere = new QLabel(QStringLiteral("Espere un momento, por favor"), this);
    espere->setObjectName(QStringLiteral("LEspere"));
    auto* cargando = new QLabel(QStringLiteral("Cargando lista de supuestos"), this);
    cargando->setObjectName(QStringLiteral("LCargando"));
    Progreso_ = new QProgressBar(this);
    Progreso_->setObjectName(QStringLiteral("Progreso"));
    Progreso_->setMinimumWidth(300);
    l->addWidget(espere);
    l->addWidget(cargando);
    l->addWidget(Progreso_);
    // Starts in busy mode, because no total is known yet.
    progreso(0, -1);
}

void TFormEspere::progreso(int hechos, int total)
{
    if (total < 0) {
        Progreso_->setRange(0, 0);  // busy: the folders are still being searched
        Progreso_->setFormat(QString());
    } else {
        // The maximum is at least 1, so a total of 0 shows an empty bar rather than the busy
        // animation that a 0..0 range means.
        Progreso_->setRange(0, std::max(total, 1));
        Progreso_->setValue(hechos);
        // With hechos 12 and total 40, the bar reads "12 / 40".
        Progreso_->setFormat(QStringLiteral("%v / %m"));
    }
}

TFormBuscar::TFormBuscar(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , dialogos_(dialogos)
    , reloj_(new QTimer(this))
{
    setObjectName(QStringLiteral("FormBuscar"));
    setWindowTitle(QStringLiteral("Buscar un supuesto guardado."));
    // busqueda_ exists before any reading, so a query made before the first reading runs on an
    // empty list.
    busqueda_ = std::make_unique<BusquedaSupuestos>();
    crearControles();
    FormEspere_ = new TFormEspere(this);
    // Every 50 ms the wait window copies the counters that the worker thread writes.
    reloj_->setInterval(50);
    connect(reloj_, &QTimer::timeout, this, &TFormBuscar::mostrarProgreso);
    CarpetaBusqueda_->setText(md.config().Sub_Datos);
    // setText emits textChanged only when the text changes, so with an empty Sub_Datos the Leer
    // carpeta state would be left unset without this call.
    CarpetaBusquedaChange();
    resize(960, 540);
}

TFormBuscar::~TFormBuscar()
{
    // The worker's lambda captures this, so the reading must be stopped and joined before the
    // members go.
    pararLectura();
}

void TFormBuscar::crearControles()
{
    auto* carpeta = new QLabel(QStringLiteral("Carpeta:"), this);
    CarpetaBusqueda_ = new QLineEdit(this);
    CarpetaBusqueda_->setObjectName(QStringLiteral("CarpetaBusqueda"));
    carpeta->setBuddy(CarpetaBusqueda_);
    BotExplorar_ = boton(QStringLiteral("Explorar..."), QStringLiteral("BotExplorar"), this);
    BotExplorar_->setToolTip(QStringLiteral("Seleccione carpeta de búsqueda"));
    BotLeerDir_ = boton(QStringLiteral("Leer carpeta"), QStringLiteral("BotLeerDir"), this);

    auto* texto = new QLabel(QStringLiteral("Buscar:"), this);
    BuscaTexto_ = new QLineEdit(this);
    BuscaTexto_->setObjectName(QStringLiteral("BuscaTexto"));
    BuscaTexto_->setValidator(new Mayusculas(BuscaTexto_));
    texto->setBuddy(BuscaTexto_);
    BotBuscar_ = boton(QStringLiteral("Buscar"), QStringLiteral("BotBuscar"), this);
    CKMientras_ = new QCheckBox(QStringLiteral("buscar mientras se escribe"), this);
    CKMientras_->setObjectName(QStringLiteral("CKMientras"));
    CKMientras_->setChecked(true);

    BotOrden_ = boton(TituloBotonOrden(orden_), QStringLiteral("BotOrden"), this);
    auto* menu = new QMenu(BotOrden_);
    menu->setObjectName(QStringLiteral("PopupOrden"));
    auto* grupo = new QActionGroup(menu);
    // One checkable action per order, in an exclusive group, so only the current order's action is
    // checked.
    for (const ItemOrden& item : ItemsOrden()) {
        QAction* a = menu->addAction(QString::fromUtf8(item.titulo));
        a->setObjectName(nombreAccion(item.orden));
        a->setCheckable(true);
        a->setChecked(item.orden == orden_);
        grupo->addAction(a);
        // Copied out of the loop item so each lambda captures its own order value.
        const OrdenSupuestos orden = item.orden;
        connect(a, &QAction::triggered, this, [this, orden] { elegirOrden(orden); });
    }
    BotOrden_->setMenu(menu);  // opens below the button
    BotAscendente_ = boton(QStringLiteral("Ascendente"), QStringLiteral("BotAscendente"), this);
    BotDescendente_ = boton(QStringLiteral("Descendente"), QStringLiteral("BotDescendente"), this);
    // Checkable, auto-exclusive buttons behave as a pair of radio buttons.
    for (QPushButton* b : {BotAscendente_, BotDescendente_}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    BotAscendente_->setChecked(true);
    LNumSupuestos_ = new QLabel(QStringLiteral("Nº de supuestos: 0"), this);
    LNumSupuestos_->setObjectName(QStringLiteral("LNumSupuestos"));

    modelo_ = new ModeloSupuestos(this);
    DBGrid1_ = new QTableView(this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setModel(modelo_);
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1_->setWordWrap(false);
    DBGrid1_->setAlternatingRowColors(true);
    DBGrid1_->verticalHeader()->hide();
    // Rows just taller than one line of text.
    DBGrid1_->verticalHeader()->setDefaultSectionSize(DBGrid1_->fontMetrics().height() + 6);
    const int ancho = DBGrid1_->fontMetrics().averageCharWidth();
    // Width in pixels is characters times the font's average character width, plus 12. With an
    // average width of 7, the 30-character column is 30 × 7 + 12 = 222.
    for (int c = 0; c < int(std::size(kAnchos)); ++c)
        DBGrid1_->setColumnWidth(c, kAnchos[c] * ancho + 12);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(carpeta, 0, 0);
    rejilla->addWidget(CarpetaBusqueda_, 0, 1);
    rejilla->addWidget(BotExplorar_, 0, 2);
    rejilla->addWidget(BotLeerDir_, 0, 3);
    rejilla->addWidget(texto, 1, 0);
    rejilla->addWidget(BuscaTexto_, 1, 1);
    rejilla->addWidget(BotBuscar_, 1, 2);
    rejilla->addWidget(CKMientras_, 1, 3);
    auto* orden = new QHBoxLayout;
    orden->addWidget(BotOrden_);
    orden->addWidget(BotAscendente_);
    orden->addWidget(BotDescendente_);
    orden->addStretch();
    orden->addWidget(LNumSupuestos_);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(orden);
    todo->addWidget(DBGrid1_, 1);

    // A change to the folder text only enables or disables Leer carpeta. The folder is read only
    // from that button, from Explorar, or on first show.
    connect(CarpetaBusqueda_, &QLineEdit::textChanged, this, &TFormBuscar::CarpetaBusquedaChange);
    connect(BotExplorar_, &QPushButton::clicked, this, &TFormBuscar::BotExplorarClick);
    connect(BotLeerDir_, &QPushButton::clicked, this, &TFormBuscar::BotLeerDirClick);
    connect(BuscaTexto_, &QLineEdit::textChanged, this, &TFormBuscar::BuscaTextoChange);
    // Enter in the search box runs the query even when search-while-typing is off.
    connect(BuscaTexto_, &QLineEdit::returnPressed, this, &TFormBuscar::BotBuscarClick);
    connect(BotBuscar_, &QPushButton::clicked, this, &TFormBuscar::BotBuscarClick);
    // clicked rather than toggled, so only a user click reruns the query.
    connect(CKMientras_, &QCheckBox::clicked, this, &TFormBuscar::CKMientrasClick);
    connect(BotAscendente_, &QPushButton::clicked, this, &TFormBuscar::BotAscendenteClick);
    connect(BotDescendente_, &QPushButton::clicked, this, &TFormBuscar::BotDescendenteClick);
    connect(DBGrid1_, &QTableView::doubleClicked, this, &TFormBuscar::DBGrid1DblClick);
}

const std::vector<FilaSupuesto>& TFormBuscar::filas() const
{
    return modelo_->filas();
}

QString TFormBuscar::Elegir(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
{
    TFormBuscar f(md, dialogos, parent);
    // The window lives on the stack. Its path is copied out before it is destroyed, and its
    // destructor stops any reading.
    return f.exec() == QDialog::Accepted ? f.rutaElegida() : QString();
}

void TFormBuscar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent comes again whenever the window is hidden and shown, but the first reading happens
    // only once.
    if (mostrada_)
        return;
    mostrada_ = true;
    BuscaTexto_->setFocus();
    BotVerListaClick(false);  // the first reading says nothing of an empty folder
}

void TFormBuscar::done(int resultado)
{
    // accept, reject and Escape all pass through done, so any reading is stopped before the window
    // closes.
    pararLectura();
    QDialog::done(resultado);
}

void TFormBuscar::BotVerListaClick(bool avisarSiVacia)
{
    // Only one reading at a time; a request made during a reading is ignored.
    if (hilo_)
        return;
    // The folder is read with forward slashes whatever the user typed, and surrounding spaces are
    // trimmed.
    const QString carpeta = QDir::fromNativeSeparators(CarpetaBusqueda_->text().trimmed());
    cancelar_ = false;
    hechos_ = 0;
    // -1 keeps the wait window in busy mode until LeerCarpeta reports a total.
    total_ = -1;
    FormEspere_->progreso(0, -1);
    FormEspere_->show();
    activarControles(false);
    // The worker writes only lectura_ and the atomic counters, and the GUI thread reads lectura_
    // only after joining. The progress callback answers whether to go on, which is false once
    // cancelar_ is set.
    hilo_ = QThread::create([this, carpeta] {
        lectura_ = LeerCarpeta(carpeta, [this](int hechos, int total) {
            hechos_ = hechos;
            total_ = total;
            return !cancelar_;
        });
    });
    // The number taken here goes into the finished handler. A handler whose number is not the
    // latest does nothing.
    const unsigned numero = ++numeroLectura_;
    connect(hilo_, &QThread::finished, this, [this, numero, avisarSiVacia] {
        // hilo_ is null if pararLectura already joined and deleted the thread.
        if (hilo_ && numero == numeroLectura_)
            lecturaTerminada(avisarSiVacia);
    });
    reloj_->start();
    hilo_->start();
}

void TFormBuscar::mostrarProgreso()
{
    FormEspere_->progreso(hechos_, total_);
}

void TFormBuscar::pararLectura()
{
    if (!hilo_)
        return;
    // Makes the worker's progress callback answer false, then waits for the thread to end.
    cancelar_ = true;
    // Disconnected first, so the finished handler cannot run lecturaTerminada for the thread
    // deleted here.
    disconnect(hilo_, nullptr, this, nullptr);
    soltarHilo();
    // Whatever the stopped reading gathered is dropped.
    lectura_ = LecturaCarpeta();
}

void TFormBuscar::soltarHilo()
{
    // Blocks until the worker has ended; only then may the thread object be deleted and lectura_
    // be read.
    hilo_->wait();
    delete hilo_;
    hilo_ = nullptr;
    reloj_->stop();
    FormEspere_->hide();
    activarControles(true);
}

void TFormBuscar::activarControles(bool activos)
{
    // Only direct children are switched, because widgets inside them follow their parent's enabled
    // state.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The wait window is also a child of this dialog, and it has to stay enabled while it
        // shows progress.
        if (w != FormEspere_)
            w->setEnabled(activos);
    }
    if (activos)
        CarpetaBusquedaChange();
}

void TFormBuscar::lecturaTerminada(bool avisarSiVacia)
{
    soltarHilo();
    // Moved out and reset, so the next reading starts from an empty result.
    LecturaCarpeta l = std::move(lectura_);
    lectura_ = LecturaCarpeta();
    // A reading stopped on request leaves the previous list and the grid as they were.
    if (l.cancelada)
        return;
    busqueda_->llenar(std::move(l.filas));
    // With no files found, the user is told only for readings the user started. The first reading
    // on show passes false.
    if (l.ficheros == 0 && avisarSiVacia)
        dialogos_.mensaje(kNoHaySupuestos);
    BuscaTexto_->setFocus();
    // Runs the current text, order and direction against the new list.
    BotBuscarClick();
    emit listaLeida();
}

void TFormBuscar::BotLeerDirClick()
{
    // The button is disabled while the box is empty, but the slot is public, so it checks again.
    if (CarpetaBusqueda_->text().isEmpty())
        return;
    BotVerListaClick(true);
}

void TFormBuscar::BotExplorarClick()
{
    const QString carpeta =
        dialogos_.carpeta(QStringLiteral("Seleccione carpeta de búsqueda"), CarpetaBusqueda_->text());
    if (carpeta.isEmpty())
        return;
    // Shown with native separators; BotVerListaClick converts them back before reading.
    CarpetaBusqueda_->setText(QDir::toNativeSeparators(carpeta));
    BotVerListaClick(true);
}

void TFormBuscar::BotBuscarClick()
{
    // No query runs during a reading, since busqueda_ is refilled only when the reading ends.
    if (hilo_)
        return;
    modelo_->poner(busqueda_->buscar(BuscaTexto_->text(), orden_, ascendente_));
    LNumSupuestos_->setText(QStringLiteral("Nº de supuestos: ") + QString::number(modelo_->rowCount()));
}

void TFormBuscar::elegirOrden(OrdenSupuestos orden)
{
    orden_ = orden;
    // The button's caption follows the chosen order.
    BotOrden_->setText(TituloBotonOrden(orden));
    BotBuscarClick();
}

void TFormBuscar::BotAscendenteClick()
{
    ascendente_ = true;
    // Checked here as well, so a call from code keeps the buttons in step with ascendente_.
    BotAscendente_->setChecked(true);
    BotBuscarClick();
}

void TFormBuscar::BotDescendenteClick()
{
    ascendente_ = false;
    BotDescendente_->setChecked(true);
    BotBuscarClick();
}

void TFormBuscar::CarpetaBusquedaChange()
{
    BotLeerDir_->setEnabled(!CarpetaBusqueda_->text().isEmpty());
}

void TFormBuscar::BuscaTextoChange()
{
    // With search-while-typing on, every change of the text reruns the query.
    if (CKMientras_->isChecked())
        BotBuscarClick();
}

void TFormBuscar::CKMientrasClick()
{
    // Turning the box on queries at once, so the grid catches up with text typed while it was off.
    if (CKMientras_->isChecked())
        BotBuscarClick();
}

void TFormBuscar::DBGrid1DblClick(const QModelIndex& indice)
{
    // Guards against an invalid index or a row past the current list.
    if (!indice.isValid() || indice.row() >= int(modelo_->filas().size()))
        return;
    // The path is stored before accept, so Elegir can read it after exec returns.
    rutaElegida_ = modelo_->filas()[std::size_t(indice.row())].ruta;
    accept();
}

}  // namespace qv

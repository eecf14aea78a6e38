#include "ui/formprincipal.h"

#include "app/modulodatos.h"
#include "bases/herramientas.h"
#include "cases/fichero.h"
#include "cases/nuevo.h"
#include "cases/recientes.h"
#include "common/texts.h"
#include "common/version.h"
#include "engine/basereguladora.h"
#include "engine/cotizacion.h"
#include "engine/demora.h"
#include "engine/evaluacion.h"
#include "engine/fechas.h"
#include "engine/limites.h"
#include "engine/periodo.h"
#include "refdata/refdata.h"
#include "reports/informe.h"
#include "simulator/traspaso.h"
#include "ui/acercade.h"
#include "ui/actualizacion.h"
#include "ui/avisoinicial.h"
#include "ui/ayuda.h"
#include "ui/calculadoras.h"
#include "ui/dialogos.h"
#include "ui/formbuscar.h"
#include "ui/formimportar.h"
#include "ui/formsimulador.h"
#include "ui/impresion.h"
#include "ui/programas.h"
#include "ui/rejillabases.h"
#include "ui/selectorfecha.h"
#include "ui/sumabases.h"
#include "ui/tablas.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <QValidator>

namespace qv {

namespace {

const QString kMascaraVacia = QStringLiteral("  /  /    ");

// An input whose every change a rule may refuse: the refused text never enters
// (typed, pasted or dropped alike), and the last refusal is kept for the message.
class ValidadorRegla : public QValidator {
public:
    ValidadorRegla(std::function<ResultadoRegla(const QString&)> regla, QObject* parent)
        : QValidator(parent)
        , regla_(std::move(regla))
    {
    }

    State validate(QString& texto, int&) const override
    {
        ResultadoRegla r = regla_(texto);
        if (!r)
            return Acceptable;
        rechazo_ = std::move(r);
        return Invalid;
    }

    const ResultadoRegla& rechazo() const { return rechazo_; }

private:
    std::function<ResultadoRegla(const QString&)> regla_;
    mutable ResultadoRegla rechazo_;
};

enum PestanaIndice { kDatosGen = 0, kJubEspe = 1, kPBasesCot = 2, kResultado = 3, kResumen = 4 };

// What a key does in an input: "." and "," ignored (identity inputs), or "."
// typed as "," (amounts); Enter always moves on.
enum class Teclas { SinSeparadores, Decimal };
const char* const kPropiedadTeclas = "qvTeclas";

QString textoFecha(const QLineEdit* e)
{
    const QString t = e->text();
    QString digitos = t;
    digitos.remove(QLatin1Char('/'));
    return digitos.trimmed().isEmpty() ? kMascaraVacia : t;
}

// A glyph on a rounded plate, for the buttons the platform has no icon for.
QIcon iconoGlifo(const QString& glifo, const QColor& color)
{
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(color);
    pintor.setPen(Qt::NoPen);
    pintor.drawRoundedRect(QRectF(2, 2, 36, 36), 6, 6);
    pintor.setPen(Qt::white);
    QFont f = pintor.font();
    f.setBold(true);
    f.setPixelSize(glifo.size() > 2 ? 13 : 20);
    pintor.setFont(f);
    pintor.drawText(p.rect(), Qt::AlignCenter, glifo);
    return QIcon(p);
}

QIcon iconoBoton(const char* nombre, QStyle* estilo)
{
    static const std::pair<const char*, QStyle::StandardPixmap> estandar[] = {
        {"BotNuevo", QStyle::SP_FileIcon},
        {"BotAbrir", QStyle::SP_DialogOpenButton},
        {"BotGuardar", QStyle::SP_DialogSaveButton},
        {"BotStop", QStyle::SP_DialogCloseButton},
        {"BotBuscar", QStyle::SP_FileDialogContentsView},
        {"BotActualiza", QStyle::SP_BrowserReload},
    };
    for (const auto& [n, icono] : estandar)
        if (qstrcmp(n, nombre) == 0)
            return estilo->standardIcon(icono);
    static const std::tuple<const char*, const char*, QRgb> glifos[] = {
        {"BotImprimir", "Imp", 0x37474f}, {"BotPantalla", "Ver", 0x37474f}, {"BotCalcu", "+−", 0x2e7d32},
        {"BotRet", "%", 0xc62828},        {"BotCarJub", "Sim", 0x1565c0},   {"BotImpPant", "Pant", 0x546e7a},
        {"BotImpPDF", "PDF", 0xb71c1c},   {"BotMes25", "25", 0x6a1b9a},
    };
    for (const auto& [n, glifo, color] : glifos)
        if (qstrcmp(n, nombre) == 0)
            return iconoGlifo(QString::fromUtf8(glifo), QColor(color));
    return QIcon();
}

// Widgets side by side, the first taking the room.
QHBoxLayout* fila(std::initializer_list<QWidget*> widgets)
{
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        h->addWidget(w, w == *widgets.begin() ? 1 : 0);
    return h;
}

// A tab that scrolls when the screen is lower than it (1024×768 with a panel).
QScrollArea* desplazable(QWidget* pagina)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(pagina->objectName() + QStringLiteral("Scroll"));
    scroll->setWidget(pagina);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QLabel* importeLabel(const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

const char* colorDe(ColorImporte c)
{
    switch (c) {
    case ColorImporte::Verde:
        return "color: #008000;";
    case ColorImporte::Rojo:
        return "color: #c00000;";
    case ColorImporte::Azul:
        break;
    }
    return "color: #0000c0;";
}

void ponerImporte(QLabel* l, const Importe& i)
{
    l->setText(i.texto);
    l->setStyleSheet(QString::fromLatin1(colorDe(i.color)));
    l->setVisible(i.visible);
    l->setProperty("qvValor", i.valor);
}

// F1 in a modal window opens the help page of that window; the main window has
// its own key for it. Windows with no page of their own open the manual.
class AyudaDeVentanas : public QObject {
public:
    AyudaDeVentanas(std::function<void(const QString&)> ayuda, QObject* parent)
        : QObject(parent)
        , ayuda_(std::move(ayuda))
    {
    }

    static QString tema(const QString& ventana)
    {
        static const std::pair<const char*, const char*> temas[] = {
            {"TFormSimulador", "SupuestosL27"}, {"TFormUtils1", "Utilidades"},      {"TFormUtils2", "Utilidades"},
            {"TFormMes25", "Utilidades"},       {"TFormVerListBona", "Utilidades"}, {"TFormVerListBona2", "Utilidades"},
            {"TFormImportar", "EntradaBases"},  {"FormSumaBases", "EntradaBases"},
        };
        for (const auto& [nombre, t] : temas)
            if (ventana == QLatin1String(nombre))
                return QString::fromLatin1(t);
        return QStringLiteral("Introduccion");
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1)
            return QObject::eventFilter(o, e);
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        ayuda_(tema(modal->objectName()));
        return true;
    }

private:
    std::function<void(const QString&)> ayuda_;
};

}  // namespace

TFormPrincipal::TFormPrincipal(ModuloDatos& md, Dialogos& dialogos, const QString& casoInicial, QWidget* parent)
    : QMainWindow(parent)
    , md_(md)
    , dialogos_(dialogos)
    , casoInicial_(casoInicial)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    if (md_.BD()) {
        minimos_ = std::make_unique<Minimos>(*md_.BD(), md_.estimaciones);
        tabla_ = std::make_unique<TablaBases>(caso_, *minimos_);
        tabla_->InicialEnEuros = md_.config().InicialEnEuros;
    }
    crearAcciones();

    Pagina = new QTabWidget(this);
    Pagina->setObjectName(QStringLiteral("Pagina"));
    Pagina->addTab(desplazable(crearDatosGen()), QStringLiteral("Datos &generales"));
    paginaJub_ = desplazable(crearJubEspe());
    Pagina->addTab(paginaJub_, QStringLiteral("&Jub. anticipada  / Demorada"));
    Pagina->addTab(crearPBasesCot(), QStringLiteral("Bases &cotización"));
    Pagina->addTab(crearResultado(), QStringLiteral("     &R E S U L T A D O    "));
    Pagina->addTab(crearResumen(), QStringLiteral("In&formación"));
    setCentralWidget(Pagina);
    connect(Pagina, &QTabWidget::currentChanged, this, &TFormPrincipal::PaginaChange);
    crearMenus();
    qApp->installEventFilter(new AyudaDeVentanas([this](const QString& tema) { ayuda(tema); }, this));
    resize(1000, 700);

    // FormCreate: the fields reset and the recent list loaded.
    md_.registro().LeerUltimosArchivos();
    Nuevo(caso_, md_.config(), QDate::currentDate());
    mostrarCaso();
    mostrarUltimosArchivos();
    actualizarTitulo();
}

TFormPrincipal::~TFormPrincipal()
{
    // Hidden while it is still whole: the input that loses the focus reacts to
    // being left, and that needs the grid and the case.
    hide();
}

// ---------------------------------------------------------------------------
// Controls

QLineEdit* TFormPrincipal::texto(const char* nombre, QString Supuesto::*campo, int largo,
                                 std::function<ResultadoRegla(const QString&)> valida)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    e->installEventFilter(this);
    if (valida) {
        auto* validador = new ValidadorRegla(std::move(valida), e);
        e->setValidator(validador);
        // Told once the edit is over: the input is not to be touched while it refuses.
        connect(
            e, &QLineEdit::inputRejected, this, [this, validador] { rechazar(validador->rechazo()); },
            Qt::QueuedConnection);
    }
    connect(e, &QLineEdit::textEdited, this, [this, campo](const QString& t) {
        caso_.*campo = t;
        marcarModificado();
    });
    refrescos_.push_back([this, e, campo] {
        if (e->text() != caso_.*campo)
            e->setText(caso_.*campo);
    });
    return e;
}

QToolButton* TFormPrincipal::botonAyuda(const std::function<QString()>& tema)
{
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Ayuda"));
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, tema] { ayuda(tema()); });
    return b;
}

QToolButton* TFormPrincipal::botonAyuda(const QString& tema)
{
    return botonAyuda([tema] { return tema; });
}

QCheckBox* TFormPrincipal::marca(const char* nombre, const QString& caption, bool Supuesto::*campo)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QLatin1String(nombre));
    refrescos_.push_back([this, c, campo] { c->setChecked(caso_.*campo); });
    connect(c, &QCheckBox::toggled, this, [this, campo](bool on) {
        if (cargando_)
            return;
        caso_.*campo = on;
        marcarModificado();
    });
    return c;
}

void TFormPrincipal::crearAcciones()
{
    auto* barra = addToolBar(QStringLiteral("Herramientas"));
    barra->setObjectName(QStringLiteral("ToolBar"));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(20, 20));
    auto boton = [&](const char* nombre, const QString& texto, const QString& hint) {
        auto* a = barra->addAction(iconoBoton(nombre, style()), texto);
        a->setObjectName(QLatin1String(nombre));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    connect(boton("BotNuevo", QStringLiteral("Nuevo"), QStringLiteral("Crear un nuevo supuesto")), &QAction::triggered,
            this, &TFormPrincipal::NuevoSupExecute);
    connect(boton("BotAbrir", QStringLiteral("Abrir"), QStringLiteral("Abrir un supuesto guardado")),
            &QAction::triggered, this, &TFormPrincipal::AbrirSupExecute);
    connect(boton("BotGuardar", QStringLiteral("Guardar"), QStringLiteral("Guardar un supuesto")), &QAction::triggered,
            this, &TFormPrincipal::GuardarExecute);
    imprimir_ = boton("BotImprimir", QStringLiteral("Imprimir"), QStringLiteral("Impresión directa a la impresora"));
    imprimir_->setShortcut(QKeySequence::Print);
    visualizar_ =
        boton("BotPantalla", QStringLiteral("Pantalla"), QStringLiteral("Impresión del supuesto por pantalla"));
    connect(boton("BotStop", QStringLiteral("Salir"), QStringLiteral("Salir del programa")), &QAction::triggered, this,
            &QWidget::close);
    connect(boton("BotCalcu", QString(), QStringLiteral("Enlace con una calculadora")), &QAction::triggered, this,
            &TFormPrincipal::calculadora);
    connect(boton("BotRet", QString(), QStringLiteral("Enlace con el programa de retenciones de Hacienda")),
            &QAction::triggered, this, &TFormPrincipal::retencionIRPF);
    connect(boton("BotCarJub", QStringLiteral("Simulador"), QStringLiteral("Simulador Jub")), &QAction::triggered, this,
            &TFormPrincipal::simulador);
    auto* buscar = boton("BotBuscar", QStringLiteral("Buscar"), QStringLiteral("Buscar un supuesto"));
    buscar->setShortcut(QKeySequence::Find);
    connect(buscar, &QAction::triggered, this, [this] {
        const QString elegido = TFormBuscar::Elegir(md_, dialogos_, this);
        if (!elegido.isEmpty())
            AbrirSupMenu(elegido);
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
    for (QAction* a : {imprimir_, visualizar_, pdf_})
        a->setEnabled(false);
}

void TFormPrincipal::crearMenus()
{
    // The platform's standard keys where the commands have none of their own.
    auto tecla = [](QAction* a, const char* nombre, const QKeySequence& k) {
        a->setObjectName(QLatin1String(nombre));
        a->setShortcut(k);
        return a;
    };
    menuArchivo_ = menuBar()->addMenu(QStringLiteral("&Archivo"));
    tecla(menuArchivo_->addAction(QStringLiteral("&Nuevo"), this, &TFormPrincipal::NuevoSupExecute), "MNuevo",
          QKeySequence::New);
    tecla(menuArchivo_->addAction(QStringLiteral("&Abrir"), this, &TFormPrincipal::AbrirSupExecute), "MAbrir",
          QKeySequence::Open);
    tecla(menuArchivo_->addAction(QStringLiteral("&Guardar"), this, &TFormPrincipal::GuardarExecute), "MGuardar",
          QKeySequence::Save);
    tecla(menuArchivo_->addAction(QStringLiteral("Guardar como..."), this, &TFormPrincipal::GuardarComoExecute),
          "MGuardarComo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    menuArchivo_->addAction(imprimir_);
    menuArchivo_->addAction(QStringLiteral("Con&figuración"), this, [this] {
        MConfiguracionExecute(md_, dialogos_, this);
        ComprobarActualizaciones(md_, dialogos_, actualiza_, false);
    });
    separadorUltimos_ = menuArchivo_->addSeparator();
    for (int i = 0; i < 5; ++i) {
        MSup[i] = menuArchivo_->addAction(QString());
        MSup[i]->setObjectName(QStringLiteral("MSup%1").arg(i + 1));
        connect(MSup[i], &QAction::triggered, this, [this, i] {
            const QString path = md_.registro().ultimos[std::size_t(i)];
            if (!QFileInfo::exists(path)) {
                dialogos_.mensaje(QStringLiteral("No es posible cargar el fichero: ") + path);
                return;
            }
            AbrirSupMenu(path);
        });
    }
    MBorUlt = menuArchivo_->addAction(QStringLiteral("Borrar lista últimos supuestos"), this, [this] {
        MBorUltExecute(md_.registro());
        mostrarUltimosArchivos();
    });
    MBorUlt->setObjectName(QStringLiteral("MBorUlt"));
    menuArchivo_->addSeparator();
    // Not Ctrl+X: those keys cut the text of an input.
    tecla(menuArchivo_->addAction(QStringLiteral("&Cerrar"), this, &QWidget::close), "MCerrar",
          QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The changes of the bases grid, undone and redone one step at a time.
    auto* edicion = menuBar()->addMenu(QStringLiteral("&Edición"));
    if (rejilla_) {
        QAction* deshacer = rejilla_->pilaDeshacer()->createUndoAction(this, QStringLiteral("Deshacer"));
        QAction* rehacer = rejilla_->pilaDeshacer()->createRedoAction(this, QStringLiteral("Rehacer"));
        deshacer->setObjectName(QStringLiteral("MDeshacer"));
        rehacer->setObjectName(QStringLiteral("MRehacer"));
        deshacer->setShortcut(QKeySequence::Undo);
        rehacer->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(QKeySequence::Redo)});
        edicion->addAction(deshacer);
        edicion->addAction(rehacer);
        edicion->addSeparator();
        edicion->addAction(QStringLiteral("Pegar bases"), this, [this] {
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
    utilidades->addAction(QStringLiteral("Calculadora"), this, &TFormPrincipal::calculadora);
    utilidades->addAction(QStringLiteral("Ret. IRPF"), this, &TFormPrincipal::retencionIRPF);

    auto* menuAyuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    menuAyuda->addAction(QStringLiteral("Manual ayuda"), this, [this] { ayuda(QStringLiteral("Introduccion")); });
    tecla(menuAyuda->addAction(QStringLiteral("Ayuda de esta pantalla"), this, [this] { ayuda(temaAyuda()); }),
          "MAyudaPantalla", QKeySequence::HelpContents);
    menuAyuda->addAction(QStringLiteral("C&omprobar actualizaciones"), this,
                         [this] { Actualiza(md_, dialogos_, actualiza_); });
    // The maker's pages are configured in the reference database; with none
    // there is nothing to open.
    auto pagina = [menuAyuda, this](const QString& texto, const QString& url) {
        menuAyuda->addAction(texto, this, [this, url] { abrirPagina(url); })->setEnabled(!url.isEmpty());
    };
    const refdata::DatosRow fabricante = datosFabricante(md_);
    pagina(QStringLiteral("Descargar Cifrano (Calculadora)"), fabricante.PAG_WEB);
    pagina(QStringLiteral("Programa Tramavita"), fabricante.PAG_WEB);
    menuAyuda->addAction(QStringLiteral("Historial versiones"), this,
                         [this] { ayuda(QStringLiteral("Historiaversiones")); });
    menuAyuda->addAction(QStringLiteral("Acerca de..."), this, [this] { MostrarAcercaDe(md_, this); });
    pagina(QStringLiteral("&Web"), fabricante.PAG_WEB);
}

QWidget* TFormPrincipal::crearDatosGen()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("DatosGen"));
    auto* rejilla = new QGridLayout(pagina);

    auto* identidad = new QGroupBox(QStringLiteral("Identificación"), pagina);
    auto* fi = new QFormLayout(identidad);
    fi->addRow(QStringLiteral("Nº Expediente:"), texto("numexp", &Supuesto::numexp, 20));
    fi->addRow(QStringLiteral("Nombre:"), texto("Nombre", &Supuesto::Nombre, 45));
    fi->addRow(QStringLiteral("DNI:"), texto("Dni", &Supuesto::Dni, 12));
    fi->addRow(QStringLiteral("NAF:"), texto("Naf", &Supuesto::Naf, 15));
    FNac = new QLineEdit(pagina);
    FNac->setObjectName(QStringLiteral("FNac"));
    FNac->setInputMask(QStringLiteral("00/00/0000;_"));
    FNac->installEventFilter(this);
    connect(FNac, &QLineEdit::textEdited, this, [this] {
        caso_.FNac = textoFecha(FNac);
        marcarModificado();
    });
    connect(FNac, &QLineEdit::editingFinished, this, [this] {
        if (cargando_ || caso_.FNac == kMascaraVacia)
            return;
        if (ResultadoRegla r = SalirFNac(caso_)) {
            mostrarCaso();
            rechazar(r);
            return;
        }
        panta1();
    });
    refrescos_.push_back([this] { FNac->setText(caso_.FNac == kMascaraVacia ? QString() : caso_.FNac); });
    EditEdad = new QLineEdit(pagina);
    EditEdad->setObjectName(QStringLiteral("EditEdad"));
    EditEdad->setReadOnly(true);
    refrescos_.push_back([this] { EditEdad->setText(caso_.EditEdad); });
    LEdad = new QLabel(pagina);
    LEdad->setObjectName(QStringLiteral("LEdad"));
    auto* filaNac = new QHBoxLayout;
    filaNac->addWidget(FNac);
    filaNac->addWidget(new QLabel(QStringLiteral("Edad:"), pagina));
    filaNac->addWidget(EditEdad);
    filaNac->addWidget(LEdad);
    fi->addRow(QStringLiteral("F.Nacimiento:"), filaNac);
    ComboPresta = new QComboBox(pagina);
    ComboPresta->setObjectName(QStringLiteral("ComboPresta"));
    ComboPresta->addItems({QStringLiteral("Jubilación"), QStringLiteral("Incapacidad P. EC")});
    fi->addRow(QStringLiteral("Prestación:"), ComboPresta);
    ComboRegimen = new QComboBox(pagina);
    ComboRegimen->setObjectName(QStringLiteral("ComboRegimen"));
    for (int t = 1; t <= 5; ++t)
        ComboRegimen->addItem(TiposBase[std::size_t(t)].nombre.toString());
    fi->addRow(QStringLiteral("Régimen:"), ComboRegimen);
    ComboSitFamiliar = new QComboBox(pagina);
    ComboSitFamiliar->setObjectName(QStringLiteral("ComboSitFamiliar"));
    ComboSitFamiliar->addItems({QStringLiteral("Sin cónyuge. unipersonal"), QStringLiteral("Con cónyuge a cargo"),
                                QStringLiteral("Con cónyuge no a cargo")});
    fi->addRow(QStringLiteral("Situación familiar:"), ComboSitFamiliar);
    fi->addRow(QStringLiteral("Observaciones:"), texto("Observaciones", &Supuesto::Observaciones, 70));
    fi->addRow(QString(), texto("Observaciones2", &Supuesto::Observaciones2, 70));
    rejilla->addWidget(identidad, 0, 0);

    auto* periodo = new QGroupBox(QStringLiteral("Hecho causante y período"), pagina);
    auto* fp = new QFormLayout(periodo);
    FHCau = new QLineEdit(pagina);
    FHCau->setObjectName(QStringLiteral("FHCau"));
    FHCau->setInputMask(QStringLiteral("00/00/0000;_"));
    FHCau->installEventFilter(this);
    connect(FHCau, &QLineEdit::textEdited, this, [this] {
        caso_.FHCau = textoFecha(FHCau);
        marcarModificado();
    });
    connect(FHCau, &QLineEdit::editingFinished, this, [this] {
        if (cargando_)
            return;
        QStringList avisos;
        const ResultadoRegla r = FHCauExit(caso_, estado_, QDate::currentDate(), &avisos);
        for (const QString& a : avisos)
            dialogos_.mensaje(a);
        periodoCambiado();
        mostrarCaso();
        rechazar(r);
    });
    refrescos_.push_back([this] { FHCau->setText(caso_.FHCau == kMascaraVacia ? QString() : caso_.FHCau); });
    auto* calendario = new QToolButton(pagina);
    calendario->setObjectName(QStringLiteral("PopupCalBtn"));
    calendario->setText(QStringLiteral("Calendario"));
    connect(calendario, &QToolButton::clicked, this, [this] {
        const auto fecha = ElegirFecha(parseDate(caso_.FHCau).value_or(QDate::currentDate()), this);
        if (!fecha)
            return;
        caso_.FHCau = formatDate(*fecha);
        marcarModificado();
        QStringList avisos;
        const ResultadoRegla r = FHCauExit(caso_, estado_, QDate::currentDate(), &avisos);
        for (const QString& a : avisos)
            dialogos_.mensaje(a);
        periodoCambiado();
        mostrarCaso();
        rechazar(r);
    });
    auto* filaHC = new QHBoxLayout;
    filaHC->addWidget(FHCau);
    filaHC->addWidget(calendario);
    fp->addRow(QStringLiteral("F.H. Causante:"), filaHC);

    DesdeMes = new QComboBox(pagina);
    DesdeMes->setObjectName(QStringLiteral("DesdeMes"));
    DesdeMes->addItems({QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                        QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                        QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
                        QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")});
    DesdeAny = new QSpinBox(pagina);
    DesdeAny->setObjectName(QStringLiteral("DesdeAny"));
    DesdeAny->setRange(1967, 2050);
    auto cambioUltimoMes = [this] {
        if (cargando_)
            return;
        caso_.DesdeMes = DesdeMes->currentIndex();
        caso_.DesdeAny = DesdeAny->value();
        const ResultadoRegla r = DesdeMesChange(caso_);
        periodoCambiado();
        mostrarCaso();
        rechazar(r);
    };
    connect(DesdeMes, &QComboBox::currentIndexChanged, this, cambioUltimoMes);
    connect(DesdeAny, &QSpinBox::editingFinished, this, cambioUltimoMes);
    auto* filaUlt = new QHBoxLayout;
    filaUlt->addWidget(DesdeMes);
    filaUlt->addWidget(DesdeAny);
    fp->addRow(QStringLiteral("Ult. mes cotiz.:"), filaUlt);

    Label9 = new QLabel(QStringLiteral("Núm. meses: "), pagina);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->installEventFilter(this);
    NumMeses = new QSpinBox(pagina);
    NumMeses->setObjectName(QStringLiteral("NumMeses"));
    NumMeses->setRange(1, kMaxMeses);
    NumMeses->setReadOnly(true);
    NumMeses->setEnabled(false);
    connect(NumMeses, &QSpinBox::valueChanged, this, [this](int v) {
        if (cargando_)
            return;
        caso_.NumMeses = v;
        NumMesesChange(caso_);
        if (tabla_)
            tabla_->LlenarTablaBases3();
        mostrarCaso();
    });
    Botx12 = new QPushButton(QStringLiteral("x12"), pagina);
    Botx12->setObjectName(QStringLiteral("Botx12"));
    BotMas12 = new QToolButton(pagina);
    BotMas12->setObjectName(QStringLiteral("BotMas12"));
    BotMas12->setArrowType(Qt::UpArrow);
    BotMenos12 = new QToolButton(pagina);
    BotMenos12->setObjectName(QStringLiteral("BotMenos12"));
    BotMenos12->setArrowType(Qt::DownArrow);
    connect(Botx12, &QPushButton::clicked, this,
            [this] { NumMeses->setValue(std::min(NumMeses->value() * 12, kMaxMeses)); });
    connect(BotMas12, &QToolButton::clicked, this,
            [this] { NumMeses->setValue(std::min(NumMeses->value() + 12, kMaxMeses)); });
    connect(BotMenos12, &QToolButton::clicked, this,
            [this] { NumMeses->setValue(std::max(NumMeses->value() - 12, 1)); });
    for (QWidget* w :
         {static_cast<QWidget*>(Botx12), static_cast<QWidget*>(BotMas12), static_cast<QWidget*>(BotMenos12)})
        w->setVisible(false);
    auto* filaMeses = new QHBoxLayout;
    filaMeses->addWidget(NumMeses);
    filaMeses->addWidget(Botx12);
    filaMeses->addWidget(BotMas12);
    filaMeses->addWidget(BotMenos12);
    fp->addRow(Label9, filaMeses);
    LPeriodo = new QLabel(pagina);
    LPeriodo->setObjectName(QStringLiteral("LPeriodo"));
    fp->addRow(QString(), LPeriodo);
    SinAct = new QSpinBox(pagina);
    SinAct->setObjectName(QStringLiteral("SinAct"));
    SinAct->setRange(0, kMaxMeses);
    connect(SinAct, &QSpinBox::valueChanged, this, [this](int v) {
        if (cargando_)
            return;
        caso_.SinAct = v;
        SinActChange(caso_);
        mostrarCaso();
    });
    fp->addRow(QStringLiteral("Meses sin actualizar:"), SinAct);
    Divisor = texto("Divisor", &Supuesto::Divisor, 8);
    Divisor->setProperty(kPropiedadTeclas, int(Teclas::Decimal));
    connect(Divisor, &QLineEdit::editingFinished, this, [this] {
        const ResultadoRegla r = SalirDivisor(caso_);
        mostrarCaso();
        rechazar(r);
    });
    fp->addRow(QStringLiteral("Divisor:"), Divisor);
    rejilla->addWidget(periodo, 0, 1);

    auto* cotizacion = new QGroupBox(QStringLiteral("Cotización"), pagina);
    auto* fc = new QFormLayout(cotizacion);
    auto sinFechaNacimiento = [this] {
        if (caso_.FNac != kMascaraVacia)
            return false;
        rechazar(QStringLiteral("Introduzca la fecha de nacimiento"), QStringLiteral("FNac"));
        return true;
    };
    auto campoCotizacion = [](const char* campo) {
        return [campo](const QString& t) { return ComprobarCampoCotizacion(QLatin1String(campo), t); };
    };
    EditDiasCot = texto("EditDiasCot", &Supuesto::EditDiasCot, 6, campoCotizacion("EditDiasCot"));
    connect(EditDiasCot, &QLineEdit::textEdited, this, [this, sinFechaNacimiento] {
        if (sinFechaNacimiento())
            return;
        CambioDiasCot(caso_);
        mostrarCaso();
    });
    EditAnysCot = texto("EditAnysCot", &Supuesto::EditAnysCot, 7);
    EditAnysCot->setReadOnly(true);
    EditAnysCotL40 = texto("EditAnysCotL40", &Supuesto::EditAnysCotL40, 2, campoCotizacion("EditAnysCotL40"));
    EditMesosCotL40 = texto("EditMesosCotL40", &Supuesto::EditMesosCotL40, 2, campoCotizacion("EditMesosCotL40"));
    for (QLineEdit* e : {EditAnysCotL40, EditMesosCotL40}) {
        connect(e, &QLineEdit::textEdited, this, [this, sinFechaNacimiento] {
            if (sinFechaNacimiento())
                return;
            const ResultadoRegla r = CambioAnysMesesCot(caso_);
            mostrarCaso();
            rechazar(r);
        });
    }
    for (QLineEdit* e : {EditDiasCot, EditAnysCotL40, EditMesosCotL40})
        connect(e, &QLineEdit::editingFinished, this, [this] { panta1(); });
    fc->addRow(QStringLiteral("Días cotizados:"), EditDiasCot);
    fc->addRow(QStringLiteral("Años:"), EditAnysCot);
    auto* filaAM = new QHBoxLayout;
    filaAM->addWidget(EditAnysCotL40);
    filaAM->addWidget(new QLabel(QStringLiteral("años"), pagina));
    filaAM->addWidget(EditMesosCotL40);
    filaAM->addWidget(new QLabel(QStringLiteral("meses"), pagina));
    fc->addRow(QStringLiteral("Años y meses:"), filaAM);
    Label49 = new QLabel(pagina);
    Label49->setObjectName(QStringLiteral("Label49"));
    fc->addRow(QString(), Label49);
    fc->addRow(QStringLiteral("Suma cargas:"), texto("ESumCar", &Supuesto::ESumCar, 5));
    ENumHijos = texto("ENumHijos", &Supuesto::ENumHijos, 2);
    connect(ENumHijos, &QLineEdit::editingFinished, this, [this] {
        if (caso_.ENumHijos.trimmed().isEmpty()) {
            caso_.ENumHijos = caso_.ECotDiasCH = QStringLiteral("0");
            mostrarCaso();
            return;
        }
        if (ResultadoRegla r = CambioNumHijos(caso_)) {
            mostrarCaso();
            rechazar(r);
            return;
        }
        panta1();
    });
    ECotDiasCH = texto("ECotDiasCH", &Supuesto::ECotDiasCH, 4);
    connect(ECotDiasCH, &QLineEdit::editingFinished, this, [this] {
        if (caso_.ECotDiasCH.trimmed().isEmpty())
            caso_.ECotDiasCH = QStringLiteral("0");
        if (ResultadoRegla r = CambioCotDiasCH(caso_)) {
            mostrarCaso();
            rechazar(r);
            return;
        }
        panta1();
    });
    auto* filaCH = new QHBoxLayout;
    filaCH->addWidget(ENumHijos);
    filaCH->addWidget(new QLabel(QStringLiteral("días:"), pagina));
    filaCH->addWidget(ECotDiasCH);
    filaCH->addWidget(botonAyuda(QStringLiteral("CuidadoHijos")));
    fc->addRow(QStringLiteral("Benef. cotización por hijos:"), filaCH);
    rejilla->addWidget(cotizacion, 1, 0);

    auto* legislacion = new QGroupBox(QStringLiteral("Legislación"), pagina);
    auto* vl = new QVBoxLayout(legislacion);
    CKL27 = new QRadioButton(QStringLiteral("Ley 27/2011"), pagina);
    CKL27->setObjectName(QStringLiteral("CKL27"));
    CKL40 = new QRadioButton(QStringLiteral("Ley 40/2007"), pagina);
    CKL40->setObjectName(QStringLiteral("CKL40"));
    CKLA40 = new QRadioButton(QStringLiteral("Legislación anterior L40"), pagina);
    CKLA40->setObjectName(QStringLiteral("CKLA40"));
    const std::pair<QRadioButton*, Legislacion> radios[] = {
        {CKL27, Legislacion::L27}, {CKL40, Legislacion::L40}, {CKLA40, Legislacion::LA40}};
    for (const auto& [radio, ley] : radios) {
        vl->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this, ley = ley] {
            marcarModificado();
            const ResultadoRegla r = ElegirLegislacion(caso_, ley);
            if (!r)
                panta1();
            mostrarCaso();
            rechazar(r);
        });
    }
    CKAplicaL40 = new QCheckBox(QStringLiteral("Supuesto aplicable L40/2007"), pagina);
    CKAplicaL40->setObjectName(QStringLiteral("CKAplicaL40"));
    connect(CKAplicaL40, &QCheckBox::clicked, this, [this](bool on) {
        caso_.CKAplicaL40 = on;
        QStringList avisos;
        CambioAplicaL40(caso_, &avisos);
        for (const QString& a : avisos)
            dialogos_.mensaje(a);
        panta1();
    });
    CKExcep162 = new QCheckBox(QStringLiteral(" DT 8 pto.3 LGSS (hasta 2021) Larga carrera"), pagina);
    CKExcep162->setObjectName(QStringLiteral("CKExcep162"));
    connect(CKExcep162, &QCheckBox::clicked, this, [this](bool on) {
        caso_.CKExcep162 = on;
        CambioExcep162(caso_);
        panta1();
    });
    vl->addLayout(fila({CKAplicaL40, botonAyuda(QStringLiteral("SupAplicaL40"))}));
    vl->addLayout(fila({CKExcep162, botonAyuda(QStringLiteral("DT8pto3"))}));
    CKCompMat = new QCheckBox(QStringLiteral("Complemento maternidad / brecha de género"), pagina);
    CKCompMat->setObjectName(QStringLiteral("CKCompMat"));
    connect(CKCompMat, &QCheckBox::clicked, this, [this](bool on) {
        caso_.CKCompMat = on;
        marcarModificado();
        if (on) {
            EditNumHijos->setFocus();
        } else {
            caso_.EditNumHijos = QStringLiteral("0");
            mostrarCaso();
        }
    });
    EditNumHijos = texto("EditNumHijos", &Supuesto::EditNumHijos, 2);
    connect(EditNumHijos, &QLineEdit::editingFinished, this, [this] {
        const ResultadoRegla r = CambioNumHijosCompMat(caso_);
        mostrarCaso();
        rechazar(r);
    });
    auto* filaCM = new QHBoxLayout;
    filaCM->addWidget(CKCompMat);
    filaCM->addWidget(new QLabel(QStringLiteral("Núm. hijos:"), pagina));
    filaCM->addWidget(EditNumHijos);
    filaCM->addWidget(botonAyuda(QStringLiteral("CompMaternidad")));
    vl->addLayout(filaCM);
    rejilla->addWidget(legislacion, 1, 1);

    MemInfo = new QListWidget(pagina);
    MemInfo->setObjectName(QStringLiteral("MemInfo"));
    MemInfo->setMaximumHeight(90);
    rejilla->addWidget(MemInfo, 2, 0, 1, 2);

    connect(ComboPresta, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_)
            return;
        caso_.ComboPresta = i;
        marcarModificado();
        Pagina->setTabVisible(kJubEspe, i == 0);
        if (i == 0) {
            rechazar(calculanummeses(caso_));
            periodoCambiado();
            mostrarCaso();
        } else {
            panta1();
        }
    });
    connect(ComboRegimen, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_)
            return;
        caso_.ComboRegimen = i;
        marcarModificado();
    });
    connect(ComboSitFamiliar, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_)
            return;
        caso_.ComboSitFamiliar = i;
        marcarModificado();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{ComboPresta, ComboRegimen, ComboSitFamiliar, DesdeMes, DesdeAny,
                                                      NumMeses, SinAct})
        w->installEventFilter(this);
    return pagina;
}

QWidget* TFormPrincipal::crearJubEspe()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("JubEspe"));
    auto* v = new QVBoxLayout(pagina);
    LAnys = new QLabel(pagina);
    LAnys->setObjectName(QStringLiteral("LAnys"));
    v->addWidget(LAnys);

    grupoAnticipada_ = new QGroupBox(QStringLiteral("Jubilación anticipada"), pagina);
    auto* fa = new QFormLayout(grupoAnticipada_);
    Cese = new QComboBox(pagina);
    Cese->setObjectName(QStringLiteral("Cese"));
    Cese->addItems({QStringLiteral("Voluntario"), QStringLiteral("Involuntario")});
    connect(Cese, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_)
            return;
        caso_.Cese = i;
        const ResultadoRegla r = CambioCese(caso_);
        mostrarCaso();
        rechazar(r);
        pantaX();
    });
    // The early-retirement rules differ by law, and so does their help.
    auto* ayudaCese = botonAyuda([this] {
        return caso_.legislacion == Legislacion::L40 ? QStringLiteral("involuntario") : QStringLiteral("anticipadaL27");
    });
    fa->addRow(QStringLiteral("Cese:"), fila({Cese, ayudaCese}));
    CKSubsidio208 =
        marca("CKSubsidio208", QStringLiteral("Tres meses o más de subsidio por desempleo (art. 208.3 LGSS)"),
              &Supuesto::CKSubsidio208);
    connect(CKSubsidio208, &QCheckBox::clicked, this, [this] { pantaX(); });
    fa->addRow(CKSubsidio208);
    CKDT34_3 = marca("CKDT34_3",
                     QStringLiteral("Contrato extinguido antes de 2022, o por ERE o convenio anterior (DT 34ª.3 LGSS)"),
                     &Supuesto::CKDT34_3);
    CKDT34_3->setToolTip(
        QStringLiteral("Pensión superior a la máxima: se aplican las normas de 2021 cuando son más favorables"));
    connect(CKDT34_3, &QCheckBox::clicked, this, [this] { pantaX(); });
    fa->addRow(CKDT34_3);
    Mutualista = marca("Mutualista", QStringLiteral("Aplicar condición de &mutualista"), &Supuesto::Mutualista);
    connect(Mutualista, &QCheckBox::clicked, this, [this] {
        CambioMutualista(caso_);
        pantaX();
    });
    fa->addRow(fila({Mutualista, botonAyuda(QStringLiteral("CondicionMutualista"))}));
    REMar = marca("REMar", QStringLiteral("R.E. Mar"), &Supuesto::REMar);
    ProrrateoCoef = marca("ProrrateoCoef", QStringLiteral("Prorrateo coef."), &Supuesto::ProrrateoCoef);
    connect(REMar, &QCheckBox::clicked, this, [this] {
        CambioREMar(caso_);
        pantaX();
    });
    connect(ProrrateoCoef, &QCheckBox::clicked, this, [this] { pantaX(); });
    EditCoefREM = texto("EditCoefREM", &Supuesto::EditCoefREM, 6);
    EditCoefREM->setProperty(kPropiedadTeclas, int(Teclas::Decimal));
    connect(EditCoefREM, &QLineEdit::editingFinished, this, [this] {
        if (ResultadoRegla r = CambioEditCoefREM(caso_)) {
            mostrarCaso();
            rechazar(r);
            return;
        }
        pantaX();
    });
    auto* filaMar = new QHBoxLayout;
    filaMar->addWidget(REMar);
    filaMar->addWidget(ProrrateoCoef);
    filaMar->addWidget(EditCoefREM);
    fa->addRow(filaMar);
    CKMili = marca("CKMili", QStringLiteral("Servicio militar / prestación social"), &Supuesto::CKMili);
    connect(CKMili, &QCheckBox::clicked, this, [this] { pantaX(); });
    EditMili = texto("EditMili", &Supuesto::EditMili, 3);
    connect(EditMili, &QLineEdit::editingFinished, this, [this] {
        QString aviso;
        const ResultadoRegla r = CambioEditMili(caso_, &aviso);
        mostrarCaso();
        if (!aviso.isEmpty())
            dialogos_.mensaje(aviso);
        rechazar(r);
        if (!r)
            pantaX();
    });
    auto* filaMili = new QHBoxLayout;
    filaMili->addWidget(CKMili);
    filaMili->addWidget(EditMili);
    fa->addRow(filaMili);
    LSuspension = new QLabel(QStringLiteral("Suspendido art. 5 L27/2011 hasta 16/03/2013"), pagina);
    LSuspension->setObjectName(QStringLiteral("LSuspension"));
    fa->addRow(LSuspension);
    v->addWidget(grupoAnticipada_);

    auto* resumen = new QGroupBox(QStringLiteral("Coeficiente y porcentaje"), pagina);
    auto* fr = new QFormLayout(resumen);
    auto soloLectura = [&](const char* nombre) {
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QLatin1String(nombre));
        e->setReadOnly(true);
        return e;
    };
    EditAnysPorcen = soloLectura("EditAnysPorcen");
    EditAnysCoef = soloLectura("EditAnysCoef");
    EditCoef = soloLectura("EditCoef");
    EditPorcen = soloLectura("EditPorcen");
    fr->addRow(QStringLiteral("Años porcentaje:"), EditAnysPorcen);
    fr->addRow(QStringLiteral("Años coeficiente:"), EditAnysCoef);
    fr->addRow(QStringLiteral("Coeficiente:"), EditCoef);
    fr->addRow(QStringLiteral("Porcentaje:"), EditPorcen);
    LSoloPCot = new QLabel(pagina);
    LSoloPCot->setObjectName(QStringLiteral("LSoloPCot"));
    fr->addRow(QString(), LSoloPCot);
    LPA = new QLabel(pagina);
    LPA->setObjectName(QStringLiteral("LPA"));
    fr->addRow(QStringLiteral("P. adicional:"), LPA);
    LCoefResul = new QLabel(pagina);
    LCoefResul->setObjectName(QStringLiteral("LCoefResul"));
    fr->addRow(QStringLiteral("Coeficiente resultante:"), LCoefResul);
    v->addWidget(resumen);

    auto bandas = [&](QGroupBox*& grupo, const QString& titulo, QSpinBox*& spin, const char* nombreSpin,
                      QRadioButton*(&radios)[3], const char* prefijo, const QStringList& captions, QLabel*& literal,
                      const char* nombreLiteral, const QString& tema) {
        grupo = new QGroupBox(titulo, pagina);
        auto* f = new QFormLayout(grupo);
        spin = new QSpinBox(pagina);
        spin->setObjectName(QLatin1String(nombreSpin));
        spin->setRange(0, 40);
        f->addRow(QStringLiteral("Años completos:"), fila({spin, botonAyuda(tema)}));
        for (int i = 0; i < 3; ++i) {
            radios[i] = new QRadioButton(captions[i], pagina);
            radios[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefijo)).arg(i + 1));
            f->addRow(radios[i]);
        }
        literal = new QLabel(pagina);
        literal->setObjectName(QLatin1String(nombreLiteral));
        f->addRow(literal);
        v->addWidget(grupo);
    };
    bandas(
        grupoL27_, QStringLiteral("Jubilación demorada (Ley 27/2011)"), Mas65L27, "Mas65L27", R65L27, "R65L27",
        {QStringLiteral("Hasta 25 años"), QStringLiteral("Entre 25 y 37 años"), QStringLiteral("A partir de 37 años")},
        LiteralMas65, "LiteralMas65", QStringLiteral("Posterior65L27"));
    bandas(grupoL40_, QStringLiteral("Jubilación posterior a 65 (Ley 40/2007)"), Mas65L40, "Mas65L40", R65L40, "R65L40",
           {QStringLiteral("No acredita la carencia"), QStringLiteral("Acredita la carencia "),
            QStringLiteral("Acredita 40 o más años")},
           LiteralMas6540, "LiteralMas6540", QStringLiteral("Posterior65"));
    RDemora = new QComboBox(pagina);
    RDemora->setObjectName(QStringLiteral("RDemora"));
    RDemora->addItems({QStringLiteral("Porcentaje adicional"), QStringLiteral("Cantidad a tanto alzado"),
                       QStringLiteral("Mixta (mitad porcentaje, mitad tanto alzado)")});
    connect(RDemora, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_)
            return;
        caso_.RDemora = i;
        marcarModificado();
        pantaX();
    });
    LRDemora = new QLabel(QStringLiteral("Complemento por demora:"), pagina);
    static_cast<QFormLayout*>(grupoL27_->layout())->addRow(LRDemora, RDemora);
    connect(Mas65L27, &QSpinBox::valueChanged, this, [this](int valor) {
        if (cargando_)
            return;
        caso_.Mas65L27 = valor;
        marcarModificado();
        AjustarMas65L27(caso_, estado_);
        pantaX();
    });
    connect(Mas65L40, &QSpinBox::valueChanged, this, [this](int valor) {
        if (cargando_)
            return;
        caso_.Mas65L40 = std::clamp(valor, 0, std::max(estado_.Mas65L40Max, 0));
        marcarModificado();
        pantaX();
    });
    for (int i = 0; i < 3; ++i) {
        connect(R65L27[i], &QRadioButton::clicked, this, [this, i] {
            marcarModificado();
            ElegirBandaL27(caso_, estado_, i + 1);
            pantaX();
        });
        connect(R65L40[i], &QRadioButton::clicked, this, [this, i] {
            marcarModificado();
            ElegirBandaL40(caso_, estado_, i + 1);
            pantaX();
        });
    }
    grupoLA40_ = new QGroupBox(QStringLiteral("Legislación anterior"), pagina);
    auto* fla = new QFormLayout(grupoLA40_);
    ValeMasde65 = new QCheckBox(QStringLiteral("Cotizaciones  después de los 65 años "), pagina);
    ValeMasde65->setObjectName(QStringLiteral("ValeMasde65"));
    Mas65 = new QSpinBox(pagina);
    Mas65->setObjectName(QStringLiteral("Mas65"));
    Mas65->setRange(0, 40);
    connect(ValeMasde65, &QCheckBox::clicked, this, [this](bool on) {
        caso_.ValeMasde65 = on;
        marcarModificado();
        const ResultadoRegla r = CambioValeMasde65(caso_);
        mostrarCaso();
        rechazar(r);
    });
    connect(Mas65, &QSpinBox::editingFinished, this, [this] {
        caso_.Mas65 = Mas65->value();
        marcarModificado();
        const ResultadoRegla r = CambioMas65(caso_, estado_);
        mostrarCaso();
        rechazar(r);
        if (!r)
            pantaX();
    });
    fla->addRow(fila({ValeMasde65, botonAyuda(QStringLiteral("CotMas65"))}));
    fla->addRow(QStringLiteral("Años:"), Mas65);
    v->addWidget(grupoLA40_);
    v->addStretch();
    return pagina;
}

QWidget* TFormPrincipal::crearPBasesCot()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("PBasesCot"));
    auto* v = new QVBoxLayout(pagina);
    LPeriodoBases = new QLabel(pagina);
    LPeriodoBases->setObjectName(QStringLiteral("LPeriodoBases"));
    // A stored period shorter than the rule of its date: offered to be extended.
    BotAmpliarPeriodo = new QPushButton(pagina);
    BotAmpliarPeriodo->setObjectName(QStringLiteral("BotAmpliarPeriodo"));
    BotAmpliarPeriodo->setAutoDefault(false);
    connect(BotAmpliarPeriodo, &QPushButton::clicked, this, [this] {
        if (const auto meses = MesesDelHecho(caso_); meses && *meses > caso_.NumMeses)
            NumMeses->setValue(*meses);
    });
    v->addLayout(fila({LPeriodoBases, BotAmpliarPeriodo}));

    // Two rows of tools and one of options, so that the tab fits a 1024-pixel screen.
    auto* barra = new QHBoxLayout;
    auto* rellenos = new QHBoxLayout;
    QHBoxLayout* filaActual = barra;
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QToolButton(pagina);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        filaActual->addWidget(b);
        return b;
    };
    BotA = boton("BotA", QStringLiteral("A   >>"));
    BotD = boton("BotD", QStringLiteral("<<  D"));
    BotBasesEuros = boton("BotBasesEuros", QStringLiteral("Euros"));
    BotBasesPtas = boton("BotBasesPtas", QStringLiteral("Ptas"));
    for (QToolButton* b : {BotA, BotD, BotBasesEuros, BotBasesPtas})
        b->setCheckable(true);
    auto* grupoOrden = new QButtonGroup(pagina);
    grupoOrden->addButton(BotA);
    grupoOrden->addButton(BotD);
    auto* grupoMoneda = new QButtonGroup(pagina);
    grupoMoneda->addButton(BotBasesEuros);
    grupoMoneda->addButton(BotBasesPtas);
    RadioMin = new QComboBox(pagina);
    RadioMin->setObjectName(QStringLiteral("RadioMin"));
    RadioMin->addItems({QStringLiteral("Importe"), QStringLiteral("Texto")});
    barra->addWidget(RadioMin);
    auto* BotSuma = boton("BotSuma", QStringLiteral("Sum.bases"));
    auto* BotImportar = boton("BotImportar", QStringLiteral("Importar"));
    auto* BotMenu = boton("BotMenu", QStringLiteral("Menú"));
    auto* BotAyuda = boton("BotAyuda", QStringLiteral("?"));
    barra->addStretch();
    v->addLayout(barra);

    filaActual = rellenos;
    ComboMinReg = new QComboBox(pagina);
    ComboMinReg->setObjectName(QStringLiteral("ComboMinReg"));
    for (const TipoDeBase& t : TiposBase)
        ComboMinReg->addItem(t.nombre.toString());
    rellenos->addWidget(ComboMinReg);
    auto* bot1Min = boton("bot1Min", QStringLiteral(" base (...)"));
    auto* BotTodoMin = boton("BotTodoMin", QStringLiteral("Todo mínimos"));
    auto* BotLagunas = boton("BotLagunas", QStringLiteral("Lagunas"));
    auto* Botany = boton("Botany", QStringLiteral("Resto año="));
    auto* BotResto = boton("BotResto", QStringLiteral("Resto ="));
    auto* BotBorResto = boton("BotBorResto", QStringLiteral("Borrar resto"));
    rellenos->addStretch();
    v->addLayout(rellenos);

    auto* opciones = new QHBoxLayout;
    CKMinimosEnEuros =
        marca("CKMinimosEnEuros", QStringLiteral("Ver todos los mínimos en euros"), &Supuesto::CKMinimosEnEuros);
    CKAvisarTopeMax =
        marca("CKAvisarTopeMax", QStringLiteral("Avisar si la base es > tope máximo"), &Supuesto::CKAvisarTopeMax);
    CKCambPorMax = marca("CKCambPorMax", QStringLiteral("Si > tope cambiar por máxima"), &Supuesto::CKCambPorMax);
    CKLagunasDT41 = marca("CKLagunasDT41", QStringLiteral("Lagunas según DT 41ª LGSS"), &Supuesto::CKLagunasDT41);
    CKLagunasDT41->setToolTip(
        QStringLiteral("Mujeres, y hombres en el supuesto del art. 60.1.b: meses 49 a 60 con la "
                       "base mínima entera y 61 a 84 con el 80 %"));
    for (QCheckBox* c : {CKMinimosEnEuros, CKAvisarTopeMax, CKCambPorMax, CKLagunasDT41})
        opciones->addWidget(c);
    opciones->addStretch();
    v->addLayout(opciones);

    if (tabla_) {
        rejilla_ = new RejillaBases(*tabla_, dialogos_, pagina);
        rejilla_->setMonedaColor(md_.config().MonedaColor);
        v->addWidget(rejilla_, 1);
        connect(rejilla_, &RejillaBases::importarPedido, this, [this] { importarBases(); });
        connect(rejilla_, &RejillaBases::modificado, this, [this] { setWindowModified(caso_.Modificado); });
        connect(rejilla_, &RejillaBases::restaurado, this, [this] { mostrarCaso(); });
    }

    // Every tool works on the grid, and the grid is shown again after it.
    // Each one step of the grid's undo stack.
    auto herramienta = [this](const QString& nombre, auto accion) {
        return [this, nombre, accion] {
            if (!tabla_)
                return;
            marcarModificado();
            rejilla_->registrar(nombre, accion);
            rejilla_->mostrar();
            rejilla_->setFocus();
        };
    };
    auto preguntar = [this](const QString& t) { return dialogos_.pregunta(t); };
    auto mostrarAccion = [this](const ResultadoAccion& r) {
        for (const QString& a : r.avisos)
            dialogos_.mensaje(a);
        if (r.rechazo)
            dialogos_.mensaje(r.rechazo->mensaje);
    };
    auto pedir = [this](const QString& etiqueta) {
        const QString titulo = QStringLiteral("Base (")
                               + (md_.config().InicialEnEuros ? QStringLiteral("Euros") : QStringLiteral("Pesetas"))
                               + QStringLiteral(") :");
        return dialogos_.pedirTexto(titulo, etiqueta).value_or(QString()).replace(QLatin1Char('.'), QLatin1Char(','));
    };

    connect(BotA, &QToolButton::clicked, this, herramienta(QStringLiteral("orden ascendente"), [this] {
                tabla_->CambiarOrden(false);
                caso_.OTemporal = false;
            }));
    connect(BotD, &QToolButton::clicked, this, herramienta(QStringLiteral("orden descendente"), [this] {
                tabla_->CambiarOrden(true);
                caso_.OTemporal = true;
            }));
    connect(BotBasesEuros, &QToolButton::clicked, this, [this] { caso_.BasesEnEuros = true; });
    connect(BotBasesPtas, &QToolButton::clicked, this, [this] { caso_.BasesEnEuros = false; });
    connect(ComboMinReg, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!cargando_)
            caso_.ComboMinReg = i;
    });
    connect(RadioMin, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_ || !tabla_)
            return;
        tabla_->RadioMinClick(i == 1);
        rejilla_->mostrar();
    });
    for (QCheckBox* c : {CKMinimosEnEuros, CKCambPorMax})
        connect(c, &QCheckBox::clicked, this,
                herramienta(QStringLiteral("mínimos en euros"), [this] { tabla_->CKMinimosEnEurosClick(); }));
    connect(bot1Min, &QToolButton::clicked, this, herramienta(QStringLiteral("base mínima"), [this, mostrarAccion] {
                mostrarAccion(tabla_->RellenarCelda(caso_.ComboMinReg));
            }));
    connect(BotTodoMin, &QToolButton::clicked, this,
            herramienta(QStringLiteral("todo mínimos"), [this] { MTodoMin(*tabla_); }));
    connect(BotLagunas, &QToolButton::clicked, this, herramienta(QStringLiteral("llenar lagunas"), [this, preguntar] {
                rechazar(MLLenarlagunas(*tabla_, preguntar));
            }));
    connect(Botany, &QToolButton::clicked, this,
            herramienta(QStringLiteral("rellenar resto año"), [this, preguntar, mostrarAccion] {
                mostrarAccion(RellenarResto(*tabla_, Resto::Anyo, preguntar));
            }));
    connect(BotResto, &QToolButton::clicked, this,
            herramienta(QStringLiteral("rellenar resto"), [this, preguntar, mostrarAccion] {
                mostrarAccion(RellenarResto(*tabla_, Resto::Periodo, preguntar));
            }));
    connect(BotBorResto, &QToolButton::clicked, this,
            herramienta(QStringLiteral("borrar resto"), [this, preguntar, mostrarAccion] {
                mostrarAccion(RellenarResto(*tabla_, Resto::Borrar, preguntar));
            }));
    connect(BotSuma, &QToolButton::clicked, this, [this] {
        if (!tabla_)
            return;
        tabla_->VerImporte();
        MostrarSumaBases(MSumBasesExecute(*tabla_), this);
    });
    connect(BotImportar, &QToolButton::clicked, this, [this] { importarBases(); });
    connect(BotAyuda, &QToolButton::clicked, this, [this] { ayuda(QStringLiteral("EntradaBases")); });

    MenuMin = new QMenu(pagina);
    MenuMin->setObjectName(QStringLiteral("MenuMin"));
    auto* minimas = MenuMin->addMenu(QStringLiteral("Bases mínimas"));
    const std::pair<const char*, int> tipos[] = {{"General", 1},      {"Autónomos", 2}, {"Agrario C.A.", 3},
                                                 {"Agrario C.P.", 4}, {"E.Hogar", 5},   {"Autónomos 50 años", 6},
                                                 {"Agr.CP nuevo", 7}};
    for (const auto& [nombre, tipo] : tipos)
        minimas->addAction(QString::fromUtf8(nombre), this,
                           herramienta(QStringLiteral("base mínima"), [this, tipo = tipo, mostrarAccion] {
                               caso_.ComboMinReg = tipo;
                               mostrarAccion(tabla_->RellenarCelda(tipo));
                           }));
    MenuMin
        ->addAction(QStringLiteral("Tope cotización"), this,
                    herramienta(QStringLiteral("tope cotización"),
                                [this, mostrarAccion] {
                                    caso_.ComboMinReg = kTipoTope;
                                    mostrarAccion(tabla_->RellenarCelda(kTipoTope));
                                }))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    MTodoMinAccion =
        MenuMin->addAction(QString(), this, herramienta(QStringLiteral("todo mínimos"), [this] { MTodoMin(*tabla_); }));
    MTodoMinAccion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(MenuMin, &QMenu::aboutToShow, this, [this] { MTodoMinAccion->setText(CaptionTodoMin(caso_.ComboMinReg)); });
    MenuMin->addAction(QStringLiteral("Llenar lagunas"), this,
                       herramienta(QStringLiteral("llenar lagunas"),
                                   [this, preguntar] { rechazar(MLLenarlagunas(*tabla_, preguntar)); }));
    MenuMin
        ->addAction(QStringLiteral("Rellenar resto año igual"), this,
                    herramienta(QStringLiteral("rellenar resto año"),
                                [this, preguntar, mostrarAccion] {
                                    mostrarAccion(RellenarResto(*tabla_, Resto::Anyo, preguntar));
                                }))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    MenuMin
        ->addAction(QStringLiteral("Rellenar resto igual"), this,
                    herramienta(QStringLiteral("rellenar resto"),
                                [this, preguntar, mostrarAccion] {
                                    mostrarAccion(RellenarResto(*tabla_, Resto::Periodo, preguntar));
                                }))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    MenuMin
        ->addAction(QStringLiteral("B&orrar resto bases"), this,
                    herramienta(QStringLiteral("borrar resto"),
                                [this, preguntar, mostrarAccion] {
                                    mostrarAccion(RellenarResto(*tabla_, Resto::Borrar, preguntar));
                                }))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    MenuMin->addAction(
        QStringLiteral("Promedio ult. 6 meses"), this,
        herramienta(QStringLiteral("promedio"), [this, mostrarAccion] { mostrarAccion(Promedio(*tabla_, 6)); }));
    MenuMin->addAction(QStringLiteral("Promedio últ. X meses"), this,
                       herramienta(QStringLiteral("promedio"), [this, mostrarAccion] {
                           const auto n = dialogos_.pedirTexto(QStringLiteral("Introduzca número de meses a promediar"),
                                                               QStringLiteral("Nº de meses: "));
                           if (n && !n->isEmpty())
                               mostrarAccion(PromedioMeses(*tabla_, *n));
                       }));
    MenuMin->addAction(
        QStringLiteral("Todo el año X"), this, herramienta(QStringLiteral("todo el año"), [this, pedir, preguntar] {
            rechazar(MTotAny(*tabla_, pedir(QStringLiteral("Introduzca base para todo el año")), preguntar));
        }));
    MenuMin->addAction(
        QStringLiteral("Increm, sig. año  X%"), this,
        herramienta(QStringLiteral("incremento siguiente año"), [this, pedir, preguntar] {
            rechazar(MIncrem(*tabla_, pedir(QStringLiteral("Introduzca % a incrementar el siguiente año")), preguntar));
        }));
    MenuMin->addAction(
        QStringLiteral("Incrementar % resto años"), this,
        herramienta(QStringLiteral("incremento resto años"), [this, pedir, preguntar] {
            rechazar(
                MIncremResto(*tabla_, pedir(QStringLiteral("Introduzca % a incrementar es resto de años")), preguntar));
        }));
    MenuMin->addAction(QStringLiteral("Sumar bases"), BotSuma, &QToolButton::click);
    MenuMin->addAction(QStringLiteral("Copiar bases al portapapeles"), this, [this, preguntar] {
        if (!tabla_)
            return;
        const BasesCopiadas c = CopiarBasesPP(*tabla_, preguntar);
        QGuiApplication::clipboard()->setText(c.texto);
        dialogos_.mensaje(c.aviso);
    });
    MenuMin->addAction(QStringLiteral("Importar bases cotización"), BotImportar, &QToolButton::click);
    MenuMin->addAction(QStringLiteral("Pegar bases"), this, [this] {
        if (rejilla_)
            rejilla_->pegar();
    });
    MenuMin->addAction(
        QStringLiteral("&Borrar bases"), this,
        herramienta(QStringLiteral("borrar bases"), [this, preguntar] { tabla_->MBorrarBasesExecute(preguntar); }));
    MenuMin->addAction(QStringLiteral("Cerrar"));
    connect(BotMenu, &QToolButton::clicked, this, [this] { MenuMin->popup(QCursor::pos()); });
    if (rejilla_) {
        rejilla_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(rejilla_, &QWidget::customContextMenuRequested, this, [this] {
            if (!tabla_->vistaTexto())
                MenuMin->popup(QCursor::pos());
        });
        rejilla_->addActions(MenuMin->actions());
    }
    return pagina;
}

QWidget* TFormPrincipal::crearResultado()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("Resultado"));
    auto* v = new QVBoxLayout(pagina);
    LImportesEuros = new QLabel(pagina);
    LImportesEuros->setObjectName(QStringLiteral("LImportesEuros"));
    auto* moneda = new QHBoxLayout;
    moneda->addWidget(LImportesEuros);
    CKTodoEuros = new QRadioButton(QStringLiteral("Euros"), pagina);
    CKTodoEuros->setObjectName(QStringLiteral("CKTodoEuros"));
    CKTodoPtas = new QRadioButton(QStringLiteral("Pesetas"), pagina);
    CKTodoPtas->setObjectName(QStringLiteral("CKTodoPtas"));
    moneda->addWidget(CKTodoEuros);
    moneda->addWidget(CKTodoPtas);
    moneda->addStretch();
    v->addLayout(moneda);
    for (QRadioButton* r : {CKTodoEuros, CKTodoPtas}) {
        connect(r, &QRadioButton::clicked, this, [this] {
            const bool euros = CKTodoEuros->isChecked();
            if (euros == caso_.CKTodoEuros)
                return;
            caso_.CKTodoEuros = euros;
            calcular();
            CambioMonedaRetencion(caso_);
            mostrarCaso();
        });
    }

    auto fila = [](QGridLayout* g, int f, const QString& caption, QWidget* valor) {
        auto* l = new QLabel(caption);
        g->addWidget(l, f, 0);
        g->addWidget(valor, f, 1);
        return l;
    };
    auto* bases = new QGroupBox(QStringLiteral("Base reguladora"), pagina);
    auto* gb = new QGridLayout(bases);
    LSumaBasesCot = importeLabel("LSumaBasesCot", pagina);
    LSumaBasesAct = importeLabel("LSumaBasesAct", pagina);
    LDivisor = importeLabel("LDivisor", pagina);
    LBaseReguladora = importeLabel("LBaseReguladora", pagina);
    fila(gb, 0, QStringLiteral("Suma bases:"), LSumaBasesCot);
    fila(gb, 1, QStringLiteral("Suma bases actualizadas:"), LSumaBasesAct);
    fila(gb, 2, QStringLiteral("Divisor:"), LDivisor);
    Label30 = fila(gb, 3, QStringLiteral("Base reguladora"), LBaseReguladora);
    Label30->setObjectName(QStringLiteral("Label30"));
    Label30->installEventFilter(this);
    EBRManual = texto("EBRManual", &Supuesto::EBRManual, 10);
    EBRManual->setProperty(kPropiedadTeclas, int(Teclas::Decimal));
    EBRManual->setVisible(false);
    connect(EBRManual, &QLineEdit::editingFinished, this, [this] { calcular(); });
    gb->addWidget(EBRManual, 3, 2);
    // From 2026 the base is computed by two rules and the better one applies.
    LBaseNueva = new QLabel(pagina);
    LBaseNueva->setObjectName(QStringLiteral("LBaseNueva"));
    LBaseAnterior = new QLabel(pagina);
    LBaseAnterior->setObjectName(QStringLiteral("LBaseAnterior"));
    gb->addWidget(LBaseNueva, 4, 0, 1, 3);
    gb->addWidget(LBaseAnterior, 5, 0, 1, 3);
    v->addWidget(bases);

    cajaJubilacion_ = new QGroupBox(QStringLiteral("Jubilación"), pagina);
    auto* gj = new QGridLayout(cajaJubilacion_);
    LWCoef = importeLabel("LWCoef", pagina);
    LWPorcen = importeLabel("LWPorcen", pagina);
    LWFEI = importeLabel("LWFEI", pagina);
    LCoefResultado = importeLabel("LCoefResultado", pagina);
    Lpension = importeLabel("Lpension", pagina);
    LComp = importeLabel("LComp", pagina);
    LCompMat = importeLabel("LCompMat", pagina);
    LPensionFinal = importeLabel("LPensionFinal", pagina);
    LTotAny = importeLabel("LTotAny", pagina);
    fila(gj, 0, QStringLiteral("Coeficiente:"), LWCoef);
    fila(gj, 1, QStringLiteral("Porcentaje:"), LWPorcen);
    fila(gj, 2, QStringLiteral("F.E.I.:"), LWFEI);
    fila(gj, 3, QStringLiteral("Coeficiente resultante:"), LCoefResultado);
    Label33 = fila(gj, 4, QStringLiteral("Pensión"), Lpension);
    Label33->setObjectName(QStringLiteral("Label33"));
    fila(gj, 5, QStringLiteral("Complemento:"), LComp);
    fila(gj, 6, QStringLiteral("CM / CRBG:"), LCompMat);
    fila(gj, 7, QStringLiteral("Total"), LPensionFinal);
    fila(gj, 8, QStringLiteral("Total anual:"), LTotAny);
    LTantoAlzado = importeLabel("LTantoAlzado", pagina);
    LCaptionTantoAlzado = fila(gj, 9, QStringLiteral("Tanto alzado (pago único):"), LTantoAlzado);
    LComplementoMinimo = new QLabel(pagina);
    LComplementoMinimo->setObjectName(QStringLiteral("LComplementoMinimo"));
    gj->addWidget(LComplementoMinimo, 10, 0, 1, 2);
    LAvisoJubil = new QLabel(pagina);
    LAvisoJubil->setObjectName(QStringLiteral("LAvisoJubil"));
    LAvisoJubil->setStyleSheet(QStringLiteral("color: #c00000;"));
    gj->addWidget(LAvisoJubil, 11, 0, 1, 2);
    LCriterioDT34 = new QLabel(pagina);
    LCriterioDT34->setObjectName(QStringLiteral("LCriterioDT34"));
    gj->addWidget(LCriterioDT34, 12, 0, 1, 2);
    v->addWidget(cajaJubilacion_);

    cajaIncapacidad_ = new QGroupBox(QStringLiteral("INCAPACIDAD :  "), pagina);
    auto* gi = new QGridLayout(cajaIncapacidad_);
    const std::pair<const char*, const char*> anteriores[] = {
        {"55 %", "LInv55"}, {"75 %", "LInv75"}, {"100 %", "LInv100"}, {"150 %", "LInv150"}};
    int f = 0;
    for (const auto& [caption, nombre] : anteriores) {
        gi->addWidget(new QLabel(QString::fromLatin1(caption)), f, 0);
        gi->addWidget(importeLabel(nombre, pagina), f, 1);
        gi->addWidget(importeLabel((QByteArray(nombre) + "Any").constData(), pagina), f, 2);
        ++f;
    }
    v->addWidget(cajaIncapacidad_);

    cajaIncapacidad40_ = new QGroupBox(QStringLiteral("INCAPACIDAD"), pagina);
    auto* g40 = new QGridLayout(cajaIncapacidad40_);
    g40->addWidget(new QLabel(QStringLiteral("Porcentaje:")), 0, 0);
    g40->addWidget(importeLabel("LWPorcenInv", pagina), 0, 1);
    g40->addWidget(new QLabel(QStringLiteral("Base reguladora:")), 0, 2);
    g40->addWidget(importeLabel("LBaseRegul2", pagina), 0, 3);
    g40->addWidget(importeLabel("LBaseRegul3", pagina), 0, 4);
    const QStringList columnas = {QString(),
                                  QStringLiteral("Pensión"),
                                  QStringLiteral("Compl. mínimo"),
                                  QStringLiteral("CM / CRBG"),
                                  QStringLiteral("Tot. mes"),
                                  QStringLiteral("Anual")};
    for (int c = 1; c < columnas.size(); ++c)
        g40->addWidget(new QLabel(columnas[c]), 1, c);
    const std::pair<const char*, const char*> grados[] = {
        {"TOTAL", "55"}, {"TOTAL CUALIF.", "75"}, {"ABSOLUTA", "100"}, {"G.INV.", "GI"}};
    f = 2;
    for (const auto& [caption, sufijo] : grados) {
        auto* l = new QLabel(QString::fromLatin1(caption));
        if (QByteArray(sufijo) == "GI") {
            l->setObjectName(QStringLiteral("Label69"));
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        if (QByteArray(sufijo) == "GI") {
            auto* ayudaGI = new QToolButton(pagina);
            ayudaGI->setText(QStringLiteral("?"));
            connect(ayudaGI, &QToolButton::clicked, this, &TFormPrincipal::granInvalidez);
            g40->addLayout(qv::fila({l, ayudaGI}), f, 0);
        } else {
            g40->addWidget(l, f, 0);
        }
        const QByteArray s(sufijo);
        g40->addWidget(importeLabel(("LInv40_" + s).constData(), pagina), f, 1);
        g40->addWidget(importeLabel(("LCompMin40_" + s).constData(), pagina), f, 2);
        if (s != "GI")
            g40->addWidget(importeLabel(("LCompMat40_" + s).constData(), pagina), f, 3);
        g40->addWidget(importeLabel(("LInv40_" + s + "Mes").constData(), pagina), f, 4);
        g40->addWidget(importeLabel(("LInv40_" + s + "Any").constData(), pagina), f, 5);
        ++f;
    }
    g40->addWidget(new QLabel(QStringLiteral("Complemento G.I.:")), f, 0);
    g40->addWidget(importeLabel("LCompGI", pagina), f, 1);
    RCompGI = new QComboBox(pagina);
    RCompGI->setObjectName(QStringLiteral("RCompGI"));
    RCompGI->addItems({QStringLiteral("IPT"), QStringLiteral("IPTC"), QStringLiteral("IPA")});
    connect(RCompGI, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_)
            return;
        caso_.RCompGI = i;
        calcular();
    });
    g40->addWidget(RCompGI, f, 2);
    auto* garantia = new QLabel(QStringLiteral("Garantía 55%"), pagina);
    garantia->setObjectName(QStringLiteral("LGarantia55"));
    g40->addWidget(garantia, f, 3);
    auto* aviso = new QLabel(QStringLiteral("No cumple con la carencía exigida"), pagina);
    aviso->setObjectName(QStringLiteral("LAvisoIncap"));
    aviso->setStyleSheet(QStringLiteral("color: #c00000;"));
    g40->addWidget(aviso, f + 1, 0, 1, 4);
    v->addWidget(cajaIncapacidad40_);

    auto* minimos = new QHBoxLayout;
    Lminimo2 = new QLabel(pagina);
    Lminimo2->setObjectName(QStringLiteral("Lminimo2"));
    LAnyoMinimos = new QLabel(pagina);
    LAnyoMinimos->setObjectName(QStringLiteral("LAnyoMinimos"));
    CKPenMin = marca("CKPenMin", QStringLiteral("Dcho. a complemento a mínimos"), &Supuesto::CKPenMin);
    CKPenMax = marca("CKPenMax", QStringLiteral("Si   pensión > máx. poner máxima"), &Supuesto::CKPenMax);
    connect(CKPenMin, &QCheckBox::clicked, this, [this] { calcular(); });
    connect(CKPenMax, &QCheckBox::clicked, this, [this] { calcular(); });
    LNohayTablaPensiones = new QLabel(pagina);
    LNohayTablaPensiones->setObjectName(QStringLiteral("LNohayTablaPensiones"));
    for (QWidget* w :
         {static_cast<QWidget*>(Lminimo2), static_cast<QWidget*>(LAnyoMinimos), static_cast<QWidget*>(CKPenMin),
          static_cast<QWidget*>(CKPenMax), static_cast<QWidget*>(LNohayTablaPensiones)})
        minimos->addWidget(w);
    auto* tablaPensiones = new QPushButton(QStringLiteral("Tabla pensiones mínimas /máx."), pagina);
    tablaPensiones->setObjectName(QStringLiteral("BotTablaPensiones"));
    connect(tablaPensiones, &QPushButton::clicked, this, &TFormPrincipal::verPensiones);
    minimos->addWidget(tablaPensiones);
    minimos->addStretch();
    v->addLayout(minimos);

    auto* irpf = new QGroupBox(QStringLiteral("Retención IRPF"), pagina);
    auto* gf = new QGridLayout(irpf);
    EPensionF = texto("EPensionF", &Supuesto::EPensionF, 10);
    EIRPFPOR = texto("EIRPFPOR", &Supuesto::EIRPFPOR, 8);
    for (QLineEdit* e : {EPensionF, EIRPFPOR}) {
        e->setProperty(kPropiedadTeclas, int(Teclas::Decimal));
        connect(e, &QLineEdit::textEdited, this, [this] {
            CalcularRetencion(caso_);
            mostrarCaso();
        });
    }
    EIRPF = texto("EIRPF", &Supuesto::EIRPF);
    ELiquido = texto("ELiquido", &Supuesto::ELiquido);
    EIRPF->setReadOnly(true);
    ELiquido->setReadOnly(true);
    Rentas = texto("Rentas", &Supuesto::Rentas, 10);
    connect(Rentas, &QLineEdit::editingFinished, this, [this] {
        const ResultadoRegla r = CambioRentas(caso_);
        mostrarCaso();
        rechazar(r);
    });
    gf->addWidget(new QLabel(QStringLiteral("Pensión:")), 0, 0);
    gf->addWidget(EPensionF, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("% IRPF:")), 0, 2);
    gf->addWidget(EIRPFPOR, 0, 3);
    gf->addWidget(new QLabel(QStringLiteral("Retención:")), 1, 0);
    gf->addWidget(EIRPF, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Líquido:")), 1, 2);
    gf->addWidget(ELiquido, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Rentas:")), 2, 0);
    gf->addWidget(Rentas, 2, 1);
    gf->addWidget(marca("CKConyuge", QStringLiteral("Cargas familiares"), &Supuesto::CKConyuge), 2, 2, 1, 2);
    v->addWidget(irpf);

    grupoImpresion_ = new QWidget(pagina);
    grupoImpresion_->setObjectName(QStringLiteral("GrupoImpresion"));
    auto* hi = new QHBoxLayout(grupoImpresion_);
    for (const auto& [texto, accion] :
         {std::pair{QStringLiteral("&Impresora"), &imprimir_}, std::pair{QStringLiteral("&Pantalla"), &visualizar_},
          std::pair{QStringLiteral("PDF"), &pdf_}}) {
        auto* b = new QPushButton(texto, grupoImpresion_);
        connect(b, &QPushButton::clicked, this, [accion = accion] { (*accion)->trigger(); });
        hi->addWidget(b);
    }
    hi->addStretch();
    v->addWidget(grupoImpresion_);
    v->addStretch();

    // A click on an amount copies it; the pension amounts also go to the
    // income-tax box.
    for (QLabel* l : pagina->findChildren<QLabel*>()) {
        if (l->objectName().startsWith(QLatin1Char('L')) && l->property("qvValor").isValid() == false
            && l->alignment() & Qt::AlignRight)
            l->installEventFilter(this);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(pagina);
    scroll->setWidgetResizable(true);
    scroll->setObjectName(QStringLiteral("ResultadoScroll"));
    return scroll;
}

QWidget* TFormPrincipal::crearResumen()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("Resumen"));
    auto* v = new QVBoxLayout(pagina);
    Historial = new QListWidget(pagina);
    Historial->setObjectName(QStringLiteral("Historial"));
    v->addWidget(Historial);
    return pagina;
}

// ---------------------------------------------------------------------------
// Showing the case

void TFormPrincipal::mostrarCaso()
{
    cargando_ = true;
    for (const auto& refrescar : refrescos_)
        refrescar();
    ComboPresta->setCurrentIndex(caso_.ComboPresta);
    ComboRegimen->setCurrentIndex(caso_.ComboRegimen);
    ComboSitFamiliar->setCurrentIndex(caso_.ComboSitFamiliar);
    DesdeMes->setCurrentIndex(caso_.DesdeMes);
    DesdeAny->setValue(caso_.DesdeAny);
    NumMeses->setValue(std::clamp(caso_.NumMeses, 1, kMaxMeses));
    SinAct->setMaximum(std::max(caso_.NumMeses, 0));
    SinAct->setValue(caso_.SinAct);
    const QString periodo = QStringLiteral("Desde : ") + caso_.PrimMes + QStringLiteral("    hasta : ") + caso_.UltMes;
    LPeriodo->setText(periodo);
    LPeriodoBases->setText(periodo);
    const auto mesesDelHecho = MesesDelHecho(caso_);
    BotAmpliarPeriodo->setVisible(mesesDelHecho && *mesesDelHecho > caso_.NumMeses);
    BotAmpliarPeriodo->setText(QStringLiteral("Ampliar el periodo a %1 meses").arg(mesesDelHecho.value_or(0)));
    CKL27->setChecked(caso_.legislacion == Legislacion::L27);
    CKL40->setChecked(caso_.legislacion == Legislacion::L40);
    CKLA40->setChecked(caso_.legislacion == Legislacion::LA40);
    CKAplicaL40->setChecked(caso_.CKAplicaL40);
    CKExcep162->setChecked(caso_.CKExcep162);
    CKAplicaL40->setEnabled(caso_.legislacion != Legislacion::LA40);
    CKExcep162->setEnabled(caso_.legislacion == Legislacion::L27);
    CKCompMat->setChecked(caso_.CKCompMat);
    CKCompMat->setEnabled(caso_.CompMatHabilitado);
    EditNumHijos->setEnabled(caso_.CompMatHabilitado);
    Cese->setCurrentIndex(caso_.Cese);
    REMar->setEnabled(caso_.Mutualista);
    ProrrateoCoef->setEnabled(caso_.REMar);
    EditCoefREM->setEnabled(caso_.REMar);
    EditMili->setEnabled(caso_.CKMili);
    Mas65L27->setMaximum(std::max(estado_.Mas65L27Max, 0));
    Mas65L27->setValue(caso_.Mas65L27);
    Mas65L40->setMaximum(std::max(estado_.Mas65L40Max, 0));
    Mas65L40->setValue(caso_.Mas65L40);
    for (int i = 0; i < 3; ++i) {
        R65L27[i]->setChecked(caso_.R65L27 == i + 1);
        R65L40[i]->setChecked(caso_.R65L40 == i + 1);
    }
    ValeMasde65->setChecked(caso_.ValeMasde65);
    Mas65->setValue(caso_.Mas65);
    Mas65->setEnabled(caso_.ValeMasde65);
    grupoL27_->setVisible(caso_.legislacion == Legislacion::L27);
    const bool desde2022 = OpcionesLeyDesde2022(caso_);
    CKSubsidio208->setVisible(desde2022);
    // The subsidy only changes the table of a voluntary cessation.
    CKSubsidio208->setEnabled(caso_.Cese == 0);
    CKDT34_3->setVisible(desde2022);
    CKDT34_3->setEnabled(caso_.Cese == 0);
    RDemora->setCurrentIndex(caso_.RDemora);
    RDemora->setVisible(desde2022);
    LRDemora->setVisible(desde2022);
    CKLagunasDT41->setVisible(caso_.ComboPresta == 0 && BaseReguladoraRDL2_2023(caso_));
    grupoL40_->setVisible(caso_.legislacion == Legislacion::L40);
    grupoLA40_->setVisible(caso_.legislacion == Legislacion::LA40);
    LAnys->setText(QStringLiteral("Edad: ") + caso_.EditEdad);
    Pagina->setTabVisible(kJubEspe, caso_.ComboPresta == 0);
    ComboMinReg->setCurrentIndex(caso_.ComboMinReg);
    BotA->setChecked(!caso_.OTemporal);
    BotD->setChecked(caso_.OTemporal);
    BotBasesEuros->setChecked(caso_.BasesEnEuros);
    BotBasesPtas->setChecked(!caso_.BasesEnEuros);
    CKTodoEuros->setChecked(caso_.CKTodoEuros);
    CKTodoPtas->setChecked(!caso_.CKTodoEuros);
    RCompGI->setCurrentIndex(caso_.RCompGI);
    if (const auto fnac = parseDate(caso_.FNac); fnac && parseDate(caso_.FHCau)) {
        LEdad->setText(LiteralEdad(CalculaEdad(*parseDate(caso_.FHCau), *fnac)));
    } else {
        LEdad->clear();
    }
    mostrarEstado();
    setWindowModified(caso_.Modificado);
    cargando_ = false;
}

void TFormPrincipal::mostrarEstado()
{
    EditAnysPorcen->setText(estado_.EditAnysPorcen);
    EditAnysCoef->setText(estado_.EditAnysCoef);
    EditCoef->setText(estado_.EditCoef);
    EditPorcen->setText(estado_.EditPorcen);
    Label49->setText(estado_.Label49);
    LCoefResul->setText(estado_.LCoefResul);
    LPA->setText(estado_.LPA);
    const std::optional<double> soloCotizacion = PorcentajeSinAdicional(estado_);
    LSoloPCot->setVisible(soloCotizacion.has_value());
    LSoloPCot->setText(soloCotizacion
                           ? QStringLiteral("(") + formatNumber(*soloCotizacion, u"#,##0.###") + QStringLiteral("%)")
                           : QString());
    LSuspension->setVisible(estado_.LSuspension);
    LiteralMas65->setText(estado_.LiteralMas65);
    LiteralMas65->setVisible(!estado_.LiteralMas65.isEmpty());
    LiteralMas6540->setText(estado_.LiteralMas6540);
    LiteralMas6540->setVisible(!estado_.LiteralMas6540.isEmpty());
}

void TFormPrincipal::mostrarResultado()
{
    const ResultadoCalculo& r = calculo_.resultado;
    auto label = [this](const char* nombre) { return findChild<QLabel*>(QLatin1String(nombre)); };
    LImportesEuros->setText(r.LImportesEuros);
    LSumaBasesCot->setText(r.LSumaBasesCot);
    LSumaBasesAct->setText(r.LSumaBasesAct);
    LDivisor->setText(r.LDivisor);
    ponerImporte(LBaseReguladora, r.LBaseReguladora);
    LBaseReguladora->setStyleSheet(QString());
    LWCoef->setText(r.LWCoef);
    LWPorcen->setText(r.LWPorcen);
    LWFEI->setText(r.LWFEI);
    LCoefResultado->setText(r.LCoefResultado);
    Label33->setText(r.Label33);
    ponerImporte(Lpension, r.Lpension);
    ponerImporte(LComp, r.LComp);
    ponerImporte(LCompMat, r.LCompMat);
    ponerImporte(LPensionFinal, r.LPensionFinal);
    // The total is the pension itself when there is no complement: the row is never left empty.
    LPensionFinal->setVisible(!r.LPensionFinal.texto.isEmpty());
    ponerImporte(LTotAny, r.LTotAny);
    ponerImporte(LTantoAlzado, r.LTantoAlzado);
    LCaptionTantoAlzado->setVisible(r.LTantoAlzado.visible);
    const auto textoBase = [&r](const std::optional<BaseComparada>& b, bool aplicada) {
        if (!b)
            return QString();
        return b->regla + QStringLiteral(": ") + b->LSumaBases + QStringLiteral(" / ") + b->LDivisor
               + QStringLiteral(" = ") + b->LBase.texto + (aplicada ? QStringLiteral("   (aplicada)") : QString());
    };
    LBaseNueva->setText(textoBase(r.LBaseNueva, r.LBaseNueva && !r.LBaseAnteriorAplicada));
    LBaseNueva->setVisible(r.LBaseNueva.has_value());
    LBaseAnterior->setText(textoBase(r.LBaseAnterior, r.LBaseAnteriorAplicada));
    LBaseAnterior->setVisible(r.LBaseAnterior.has_value());
    LComplementoMinimo->setText(r.LComplementoMinimo.texto);
    LComplementoMinimo->setVisible(r.LComplementoMinimo.visible);
    LAvisoJubil->setText(r.LAvisoJubil);
    LAvisoJubil->setVisible(!r.LAvisoJubil.isEmpty());
    LCriterioDT34->setText(r.LCriterioDT34);
    LCriterioDT34->setVisible(!r.LCriterioDT34.isEmpty());
    LNohayTablaPensiones->setText(r.LNohayTablaPensiones);
    LNohayTablaPensiones->setVisible(!r.LNohayTablaPensiones.isEmpty());
    // A minimum indicator shows the option to raise the pension to it.
    Lminimo2->setVisible(r.inferiorMinimo);
    LAnyoMinimos->setVisible(r.inferiorMinimo);
    CKPenMin->setVisible(r.inferiorMinimo);
    Lminimo2->setText(caso_.CKPenMin ? QStringLiteral("Compl. mínimo") : QStringLiteral("Inferior al mínimo"));
    Lminimo2->setStyleSheet(caso_.CKPenMin ? QStringLiteral("color: #008000;") : QStringLiteral("color: #c00000;"));
    LAnyoMinimos->setText(QStringLiteral("Mínimos del año ") + QString::number(caso_.EAnyPen));

    const bool jubilacion = caso_.ComboPresta == 0;
    cajaJubilacion_->setVisible(jubilacion);
    cajaIncapacidad_->setVisible(!jubilacion && caso_.legislacion == Legislacion::LA40);
    cajaIncapacidad40_->setVisible(!jubilacion && caso_.legislacion != Legislacion::LA40);
    const std::pair<const char*, const Importe*> anteriores[] = {
        {"LInv55", &r.LInv55},           {"LInv55Any", &r.LInv55Any},   {"LInv75", &r.LInv75},
        {"LInv75Any", &r.LInv75Any},     {"LInv100", &r.LInv100},       {"LInv100Any", &r.LInv100Any},
        {"LInv150", &r.LInv150},         {"LInv150Any", &r.LInv150Any}, {"LBaseRegul2", &r.LBaseRegul2},
        {"LBaseRegul3", &r.LBaseRegul3}, {"LCompGI", &r.LCompGI}};
    for (const auto& [nombre, importe] : anteriores)
        ponerImporte(label(nombre), *importe);
    label("LWPorcenInv")->setText(r.LWPorcenInv);
    const std::pair<const char*, const GradoIncapacidad*> grados[] = {
        {"55", &r.inv55}, {"75", &r.inv75}, {"100", &r.inv100}, {"GI", &r.invGI}};
    for (const auto& [s, g] : grados) {
        const QByteArray sufijo(s);
        ponerImporte(label(("LInv40_" + sufijo).constData()), g->pension);
        ponerImporte(label(("LCompMin40_" + sufijo).constData()), g->compMinimo);
        if (sufijo != "GI")
            ponerImporte(label(("LCompMat40_" + sufijo).constData()), g->compMat);
        ponerImporte(label(("LInv40_" + sufijo + "Mes").constData()), g->mes);
        ponerImporte(label(("LInv40_" + sufijo + "Any").constData()), g->anyo);
    }
    label("LGarantia55")->setVisible(r.LGarantia55);
    label("LAvisoIncap")->setVisible(r.LAvisoIncap);

    Historial->clear();
    Historial->addItems(calculo_.historial.lineas);
    MemInfo->clear();
    MemInfo->addItems(calculo_.historial.memInfo);
}

void TFormPrincipal::marcarModificado()
{
    caso_.Modificado = true;
    setWindowModified(true);
}

void TFormPrincipal::importarBases()
{
    if (!tabla_)
        return;
    rejilla_->registrar(QStringLiteral("importar bases"), [this] { MImportarBasesExecute(*tabla_, dialogos_, this); });
    rejilla_->mostrar();
    setWindowModified(caso_.Modificado);
}

void TFormPrincipal::mostrarUltimosArchivos()
{
    for (int i = 0; i < 5; ++i) {
        const QString& path = md_.registro().ultimos[std::size_t(i)];
        MSup[i]->setText(path);
        MSup[i]->setVisible(!path.isEmpty());
    }
    const bool alguno = HayUltimosArchivos(md_.registro().ultimos);
    separadorUltimos_->setVisible(alguno);
    MBorUlt->setVisible(alguno);
}

void TFormPrincipal::actualizarTitulo()
{
    // "[*]" shows the unsaved changes the platform's way.
    setWindowTitle(TituloVentana(caso_, md_.config().VerCamino) + QStringLiteral("[*]"));
    setWindowModified(caso_.Modificado);
}

// ---------------------------------------------------------------------------
// Rules

void TFormPrincipal::rechazar(const ResultadoRegla& r)
{
    if (r)
        rechazar(r->mensaje, r->campo);
}

void TFormPrincipal::rechazar(const QString& mensaje, const QString& campo)
{
    dialogos_.mensaje(mensaje);
    if (campo.isEmpty())
        return;
    if (auto* w = findChild<QWidget*>(campo)) {
        if (campo == QLatin1String("FNac") || campo == QLatin1String("FHCau"))
            Pagina->setCurrentIndex(kDatosGen);
        w->setFocus();
    }
}

void TFormPrincipal::panta1()
{
    if (cargando_)
        return;
    const ResultadoRegla r = prepararSupuesto(caso_, estado_);
    periodoCambiado();
    mostrarCaso();
    rechazar(r);
}

void TFormPrincipal::pantaX()
{
    if (cargando_ || !md_.BD())
        return;
    qv::Historial historial;
    const ResultadoRegla r = evaluar(caso_, estado_, historial, *md_.BD());
    calculo_.historial = historial;
    mostrarCaso();
    Historial->clear();
    Historial->addItems(historial.lineas);
    MemInfo->clear();
    MemInfo->addItems(historial.memInfo);
    rechazar(r);
}

void TFormPrincipal::periodoCambiado()
{
    if (!tabla_)
        return;
    tabla_->CabeceraTabla();
    if (caso_.UltMes != caso_.UltMesMemoria)
        tabla_->LlenarTablaBases2();
    tabla_->LlenarTablaPantalla();
    rejilla_->mostrar();
}

void TFormPrincipal::calcular()
{
    if (!md_.BD() || !tabla_)
        return;
    const QString aviso = tabla_->RefrescarBases();
    rejilla_->mostrar();
    calculo_ =
        CalcularSupuesto(caso_, estado_, *md_.BD(), md_.estimaciones, aviso, MinimoGeneralDelCaso(*minimos_, caso_));
    caso_.BaseReguladoraMostrada = calculo_.resultado.LBaseReguladora.texto;
    caso_.PensionMostrada = calculo_.resultado.LPensionFinal.visible ? calculo_.resultado.LPensionFinal.texto
                                                                     : calculo_.resultado.Lpension.texto;
    // The income-tax box takes the computed retirement pension, until the user
    // types another amount there.
    const QString total = calculo_.resultado.LPensionFinal.texto;
    if (calculo_.datosValidos && caso_.ComboPresta == 0 && !total.isEmpty()
        && (readNumber(caso_.EPensionF) == 0 || caso_.EPensionF == pensionEnIRPF_)) {
        caso_.EPensionF = total;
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
    if (!calculo_.resultado.mensajes.isEmpty() && Pagina->currentIndex() == kResultado)
        dialogos_.mensaje(calculo_.resultado.textoMensajes());
}

void TFormPrincipal::irAPestana(int indice)
{
    Pagina->setCurrentIndex(indice);
}

void TFormPrincipal::PaginaChange(int indice)
{
    static bool cambiando = false;
    if (cambiando)
        return;
    cambiando = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{cambiando};

    if (caso_.FNac == kMascaraVacia || caso_.FNac.trimmed().isEmpty()) {
        Pagina->setCurrentIndex(kDatosGen);
        if (indice != kDatosGen)
            rechazar(QStringLiteral("Debe indicar la fecha de nacimiento"), QStringLiteral("FNac"));
        return;
    }
    if (indice != kDatosGen) {
        if (tabla_ && tabla_->vistaTexto()) {
            tabla_->VerImporte();
            RadioMin->setCurrentIndex(0);
        }
        if (indice != kPBasesCot)
            pantaX();
    }
    if (indice == kDatosGen && tabla_)
        tabla_->LlenarTablaBases();
    if (indice == kJubEspe) {
        const AccesoJubilacionAnticipada acceso = ComprobarAccesoAnticipada(caso_);
        grupoAnticipada_->setEnabled(acceso.anticipada);
        if (acceso.rechazo) {
            Pagina->setCurrentIndex(kDatosGen);
            dialogos_.mensaje(acceso.rechazo->mensaje);
            return;
        }
        if (caso_.legislacion == Legislacion::L27 && caso_.Mas65L27 > 1)
            Historial->addItem(QStringLiteral("Tiene coeficiente adicional:  ") + QString::number(caso_.Mas65L27));
    }
    const bool resultado = indice == kResultado;
    menuTablas_->setEnabled(!resultado);
    for (QAction* a : {imprimir_, visualizar_, pdf_})
        a->setEnabled(resultado);
    grupoImpresion_->setVisible(resultado);
    if (indice == kPBasesCot || indice == kResultado) {
        if (tabla_) {
            tabla_->RefrescarBases();
            rejilla_->mostrar();
        }
    }
    if (resultado)
        calcular();
    if (indice == kPBasesCot && rejilla_) {
        tabla_->IrAlPrimerMes();
        rejilla_->mostrar();
        rejilla_->setFocus();
    }
}

// ---------------------------------------------------------------------------
// Start and the case commands

bool TFormPrincipal::arrancar(bool mostrarAviso)
{
    if (md_.BDErronea)
        return false;
    ComprobarActualizaciones(md_, dialogos_, actualiza_, true);
    Nuevo(caso_, md_.config(), QDate::currentDate());
    estado_ = Estado();
    prepararSupuesto(caso_, estado_);
    caso_.Modificado = false;
    periodoCambiado();
    mostrarCaso();
    actualizarTitulo();
    Pagina->setCurrentIndex(kDatosGen);
    if (!casoInicial_.isEmpty()) {
        if (!QFileInfo::exists(casoInicial_))
            dialogos_.mensaje(QStringLiteral("No es posible cargar el fichero: ") + casoInicial_);
        else
            abrir(casoInicial_, false);
    }
    // Dismissed for good until the program is updated.
    if (mostrarAviso && md_.registro().AvisoInicialOculto() != kVersionPrograma) {
        bool ocultar = false;
        if (!MostrarAvisoInicial(datosFabricante(md_).PAG_WEB, this, &ocultar))
            return false;
        if (ocultar)
            md_.registro().OcultarAvisoInicial(kVersionPrograma);
    }
    return true;
}

bool TFormPrincipal::preguntarGuardar(const QString& pregunta)
{
    if (!caso_.Modificado)
        return true;
    switch (dialogos_.preguntaSiNoCancelar(pregunta)) {
    case Dialogos::Respuesta::Si:
        return GuardarExecute();
    case Dialogos::Respuesta::No:
        return true;
    case Dialogos::Respuesta::Cancelar:
        break;
    }
    return false;
}

void TFormPrincipal::NuevoSupExecute()
{
    if (!preguntarGuardar(QStringLiteral("¡El supuesto ha sido modificado.! ¿Desea guardar los cambios?")))
        return;
    nuevoSupuesto();
}

void TFormPrincipal::nuevoSupuesto()
{
    pensionEnIRPF_.clear();
    if (rejilla_)
        rejilla_->olvidarCambios();
    Nuevo(caso_, md_.config(), QDate::currentDate());
    estado_ = Estado();
    prepararSupuesto(caso_, estado_);
    caso_.Modificado = false;
    calculo_ = Calculo();
    periodoCambiado();
    mostrarCaso();
    mostrarResultado();
    actualizarTitulo();
    Pagina->setCurrentIndex(kDatosGen);
    findChild<QWidget*>(QStringLiteral("numexp"))->setFocus();
}

void TFormPrincipal::AbrirSupExecute()
{
    const QString path =
        dialogos_.ficheroAbrir(md_.config().Sub_Datos, QStringLiteral("Supuestos quorvan (*.bco *.BCO)"));
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        dialogos_.mensaje(QStringLiteral("Este supuesto no existe"));
        return;
    }
    if (!preguntarGuardar(QStringLiteral("¿Desea guardar los cambios?")))
        return;
    abrir(path, true);
}

void TFormPrincipal::AbrirSupMenu(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        dialogos_.mensaje(QStringLiteral("Este supuesto no existe"));
        return;
    }
    if (!preguntarGuardar(QStringLiteral("¿Desea guardar los cambios?")))
        return;
    abrir(path, false);
}

void TFormPrincipal::abrir(const QString& path, bool desdeDialogo)
{
    const Apertura a = AbrirSupuesto(caso_, path, md_.config(), QDate::currentDate());
    pensionEnIRPF_.clear();
    if (rejilla_)
        rejilla_->olvidarCambios();
    estado_ = Estado();
    calculo_ = Calculo();
    for (const QString& aviso : a.avisos)
        dialogos_.mensaje(aviso);
    QStringList cambios;
    if (a.leido) {
        if (desdeDialogo && a.formato == FormatoFicha::Actual) {
            md_.config().Sub_Datos = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
            md_.registro().GrabarPathSupuestos();
        }
        cambios = ReglasDeCamposAlAbrir(caso_);
        PrepararSupuesto(caso_, estado_);
        nuevoUltimo(path);
        caso_.Modificado = !cambios.isEmpty();
    }
    if (tabla_) {
        tabla_->CabeceraTabla();
        tabla_->LlenarTablaPantalla();
        tabla_->IrAlPrimerMes();
        rejilla_->mostrar();
    }
    mostrarCaso();
    mostrarResultado();
    actualizarTitulo();
    Pagina->setCurrentIndex(kDatosGen);
    if (!cambios.isEmpty())
        dialogos_.mensaje(QStringLiteral("Opciones cambiadas al abrir el supuesto, como las cambia la pantalla:\n")
                          + cambios.join(QLatin1Char('\n')));
}

bool TFormPrincipal::GuardarExecute()
{
    if (caso_.NombreFichero.isEmpty())
        return GuardarComoExecute();
    QString campo;
    if (const auto error = ValidarParaGuardar(caso_, &campo)) {
        rechazar(*error, campo);
        return false;
    }
    return grabarEn(caso_.DirectorioFichero + caso_.NombreFichero);
}

bool TFormPrincipal::GuardarComoExecute()
{
    QString campo;
    if (const auto error = ValidarParaGuardar(caso_, &campo)) {
        rechazar(*error, campo);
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

bool TFormPrincipal::grabarEn(const QString& path)
{
    if (tabla_) {
        tabla_->VerImporte();
        tabla_->LlenarTablaBases();
    }
    if (const auto error = Grabar(caso_, path, QDate::currentDate())) {
        dialogos_.mensaje(*error);
        return false;
    }
    md_.config().Sub_Datos = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    md_.registro().GrabarPathSupuestos();
    nuevoUltimo(path);
    mostrarCaso();
    actualizarTitulo();
    return true;
}

void TFormPrincipal::nuevoUltimo(const QString& path)
{
    NuevoUltArchivo(md_.registro(), QFileInfo(path).absoluteFilePath());
    mostrarUltimosArchivos();
}

void TFormPrincipal::closeEvent(QCloseEvent* e)
{
    if (!preguntarGuardar(QStringLiteral("¡El supuesto se ha modificado!. ¿Desea guardar los cambios?"))) {
        e->ignore();
        return;
    }
    e->accept();
}

// ---------------------------------------------------------------------------
// Small commands

InformeCalculo TFormPrincipal::informe() const
{
    return ConstruirInforme(caso_, calculo_.resultado, md_.config(), md_.estimaciones, QDate::currentDate());
}

void TFormPrincipal::estudioMes25()
{
    if (tabla_)
        tabla_->RefrescarBases();
    MMes25Execute(md_, dialogos_, caso_, this);
}

void TFormPrincipal::granInvalidez()
{
    const auto base = ComplementoGranInvalidez(md_, dialogos_, calculo_.resultado, caso_.ImporteCompGI, this);
    if (!base || *base == caso_.ImporteCompGI)
        return;
    caso_.ImporteCompGI = *base;
    marcarModificado();
    calcular();
}

void TFormPrincipal::simulador()
{
    if (caso_.Modificado) {
        switch (dialogos_.preguntaSiNoCancelar(
            QStringLiteral("¡El supuesto ha sido modificado.! ¿Desea guardar los cambios?"))) {
        case Dialogos::Respuesta::Si:
            if (!GuardarComoExecute())
                return;
            break;
        case Dialogos::Respuesta::No:
            break;
        case Dialogos::Respuesta::Cancelar:
            return;
        }
    }
    nuevoSupuesto();
    TFormSimulador ventana(md_, dialogos_, this);
    ventana.exec();
    const simulador::DatosTraspaso& datos = ventana.traspaso();
    if (datos.traspasar) {
        QStringList avisos;
        const QList<Rechazo> rechazos =
            simulador::AplicarTraspaso(caso_, estado_, datos, QDate::currentDate(), &avisos);
        for (const QString& a : avisos)
            dialogos_.mensaje(a);
        periodoCambiado();
        mostrarCaso();
        actualizarTitulo();
        for (const Rechazo& r : rechazos)
            dialogos_.mensaje(r.mensaje);
    }
    Pagina->setCurrentIndex(kDatosGen);
    findChild<QWidget*>(QStringLiteral("numexp"))->setFocus();
}

void TFormPrincipal::verPensiones()
{
    // A projected year has no row of its own: the last row is shown then.
    const QString anyo = QString::number(parseDate(caso_.FHCau).value_or(QDate::currentDate()).year());
    MVerPensionesExecute(md_, dialogos_, LNohayTablaPensiones->isVisible() ? QString() : anyo + QStringLiteral("01"),
                         this);
}

void TFormPrincipal::copiarImporte(const QString& texto, double valor, bool esPension)
{
    QGuiApplication::clipboard()->setText(generalNumber(valor));
    if (esPension) {
        caso_.EPensionF = texto;
        CalcularRetencion(caso_);
        mostrarCaso();
    } else {
        dialogos_.mensaje(QStringLiteral("Se ha copiado al portapapeles ") + texto);
    }
}

void TFormPrincipal::ayuda(const QString& tema)
{
    if (!MostrarAyuda(tema, md_.paths().carpetaEnviada(), this))
        dialogos_.mensaje(QStringLiteral("No se encuentra la página de ayuda: ")
                          + paginaAyuda(tema, md_.paths().carpetaEnviada()));
}

QString TFormPrincipal::temaAyuda() const
{
    switch (Pagina->currentIndex()) {
    case kJubEspe:
        return caso_.legislacion == Legislacion::L40 ? QStringLiteral("involuntario") : QStringLiteral("anticipadaL27");
    case kPBasesCot:
        return QStringLiteral("EntradaBases");
    default:
        return QStringLiteral("Introduccion");
    }
}

void TFormPrincipal::ejecutarPrograma(const QString& programa, const QString& mensajeFallo)
{
    // Started by its path with no shell between, so nothing in it is run as a command.
    if (programa.isEmpty() || !QProcess::startDetached(programa, {}))
        dialogos_.mensaje(mensajeFallo);
}

void TFormPrincipal::calculadora()
{
    ejecutarPrograma(ProgramaCalculadora(md_.config().Sub_Calcu),
                     QStringLiteral("       No es posible ejecutar la calculadora\r\n"
                                    "especifique la ruta en la pantalla de configuración"));
}

void TFormPrincipal::abrirPagina(const QString& url)
{
    if (!QDesktopServices::openUrl(QUrl(url)))
        dialogos_.mensaje(QStringLiteral("No se puede abrir la página"));
}

void TFormPrincipal::retencionIRPF()
{
    if (caso_.ComboPresta == 0 && caso_.legislacion != Legislacion::LA40
        && !calculo_.resultado.LTotAny.texto.isEmpty()) {
        caso_.EPensionF = calculo_.resultado.LTotAny.texto;
        CalcularRetencion(caso_);
        mostrarCaso();
    }
    if (!md_.config().Sub_Reten.trimmed().isEmpty()) {
        ejecutarPrograma(ProgramaEjecutable(md_.config().Sub_Reten),
                         QStringLiteral(" No es posible ejecutar el programa retenciones,\r\n"
                                        "especifique la ruta en la pantalla de configuración"));
        return;
    }
    const int anyo = parseDate(caso_.FHCau).value_or(QDate::currentDate()).year();
    const auto enlace = md_.BD() ? md_.BD()->irpfLink(anyo) : std::nullopt;
    if (!enlace || enlace->WEBAEAT.isEmpty()) {
        dialogos_.mensaje(QStringLiteral("No se encuentra el enlace con la página de retenciones de ")
                          + QString::number(anyo));
        return;
    }
    dialogos_.mensaje(QStringLiteral("Va a conectar con la web de la AEAT, podría no funcionar en este momento  \n\r")
                      + QString::number(anyo) + QStringLiteral("   ") + enlace->WEBAEAT);
    abrirPagina(enlace->WEBAEAT);
}

bool TFormPrincipal::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* edit = qobject_cast<QLineEdit*>(o);
        const bool entrada = edit || qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o);
        if (entrada && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        if (entrada && !edit && (k->text() == QLatin1String(".") || k->text() == QLatin1String(",")))
            return true;
        if (edit && edit->isEnabled() && !edit->isReadOnly()
            && (k->text() == QLatin1String(".") || k->text() == QLatin1String(","))) {
            // Amounts take "." as the decimal comma; the other inputs drop both keys.
            if (edit->property(kPropiedadTeclas).toInt() == int(Teclas::Decimal)) {
                // A second separator after three digits shows the first was the
                // thousands one: "2.000,50" stays 2.000,50 and not 2,000,50.
                const QString antes = edit->text().left(edit->cursorPosition());
                const qsizetype coma = antes.lastIndexOf(QLatin1Char(','));
                const QString tras = antes.mid(coma + 1);
                if (coma >= 0 && tras.size() == 3
                    && std::all_of(tras.begin(), tras.end(), [](QChar c) { return c.isDigit(); })) {
                    edit->setText(antes.left(coma) + QLatin1Char('.') + antes.mid(coma + 1) + QLatin1Char(',')
                                  + edit->text().mid(antes.size()));
                    edit->setCursorPosition(int(antes.size()) + 1);
                    emit edit->textEdited(edit->text());
                    return true;
                }
                if (k->text() == QLatin1String(".")) {
                    edit->insert(QStringLiteral(","));
                    emit edit->textEdited(edit->text());
                    return true;
                }
                return false;
            }
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Label9) {
            const bool editable = NumMeses->isReadOnly();
            NumMeses->setReadOnly(!editable);
            NumMeses->setEnabled(editable);
            for (QWidget* w :
                 {static_cast<QWidget*>(Botx12), static_cast<QWidget*>(BotMas12), static_cast<QWidget*>(BotMenos12)})
                w->setVisible(editable);
            return true;
        }
        if (o == Label30) {
            const bool mostrar = !EBRManual->isVisible();
            EBRManual->setVisible(mostrar);
            if (!mostrar) {
                caso_.EBRManual.clear();
                mostrarCaso();
                calcular();
            }
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonPress) {
        auto* l = qobject_cast<QLabel*>(o);
        if (l && l->objectName() == QLatin1String("Label69")) {
            granInvalidez();
            return true;
        }
        if (l && l->property("qvValor").isValid()) {
            static const QStringList pensiones = {QStringLiteral("LPensionFinal"), QStringLiteral("Lpension"),
                                                  QStringLiteral("LInv55"),        QStringLiteral("LInv75"),
                                                  QStringLiteral("LInv40_55Mes"),  QStringLiteral("LInv40_75Mes")};
            copiarImporte(l->text(), l->property("qvValor").toDouble(), pensiones.contains(l->objectName()));
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

}  // namespace qv

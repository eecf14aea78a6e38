/*
 * Shows a year of monthly regulatory bases for the mes 25 study, as a table and a line chart, all
 * computed by an EstudioMes25 held by value. Edits and a bases combo feed that study. Every path
 * that recomputes first copies the edit texts into the study (leerEntradas), then asks it for a
 * TablaAnyo and a ResultadoRegla, and hands both to mostrar. A progress bar is advanced month by
 * month through a callback. Moving to another year and recalculating also refresh the period
 * labels before the table, so the labels always describe the date the table was built for.
 */
#include "ui/formmes25.h"

#include "app/modulodatos.h"
#include "common/texts.h"
#include "ui/controles.h"
#include "ui/impresion.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace qv {

// estudio_ receives caso_, the window's own copy. It works because caso_ is declared before
// estudio_ and is therefore already constructed; reordering those members in the header would hand
// the study an unbuilt object.
TFormMes25::TFormMes25(ModuloDatos& md, Dialogos& dialogos, const Supuesto& caso, QWidget* parent)
    : QDialog(parent)
    , dialogos_(dialogos)
    , caso_(caso)
    , estudio_(*md.BD(), caso_, md.estimaciones)
{
    setObjectName(QStringLiteral("TFormMes25"));
    setWindowTitle(QStringLiteral("Estudio variación Base Reguladora según IPC (mes 25)"));

    ComboMinReg_ = nombrado(new QComboBox, "ComboMinReg");
    // The combo's item order must match the indices the study keeps in ComboMinReg, since that
    // index is written back unchanged further down and in cambiarBases.
    ComboMinReg_->addItems(OpcionesBasesMes25());
    // Both edits start with the texts the study already holds, so reopening the window shows the
    // last values used.
    EPorIncremento_ = nombrado(new QLineEdit(estudio_.EPorIncremento), "EPorIncremento");
    EFEI_ = nombrado(new QLineEdit(estudio_.EFEI), "EFEI");
    // The filter turns a typed "." into "," in these two edits only; see eventFilter.
    for (QLineEdit* e : {EPorIncremento_, EFEI_})
        e->installEventFilter(this);
    auto* LFEI = nombrado(new QLabel(estudio_.captionFEI()), "LFEI");
    auto* LProvisional = nombrado(new QLabel(QStringLiteral("(provisional estimado)")), "LProvisional");
    // Decided once, at construction, from the study's FEI state.
    LProvisional->setVisible(estudio_.feiProvisional());

    auto* BotAnterior = boton(QStringLiteral("<"), "BotAnterior");
    auto* BotSiguiente = boton(QStringLiteral(">"), "BotSiguiente");
    LAnyo_ = nombrado(new QLabel, "LAnyo");
    auto* anyo = new QHBoxLayout;
    anyo->addWidget(BotAnterior);
    anyo->addWidget(LAnyo_);
    anyo->addWidget(BotSiguiente);
    anyo->addStretch(1);

    LUltimoMes_ = nombrado(new QLabel, "LUltimoMes");
    LMes25_ = nombrado(new QLabel, "LMes25");
    LNumMeses_ = nombrado(new QLabel, "LNumMeses");
    LAnysMeses_ = nombrado(new QLabel, "LAnysMeses");
    LDivisor_ = nombrado(new QLabel, "LDivisor");
    auto* fecha = new QGridLayout;
    fecha->addWidget(new QLabel(QStringLiteral("Último mes:")), 0, 0);
    fecha->addWidget(LUltimoMes_, 0, 1);
    fecha->addWidget(new QLabel(QStringLiteral("Mes 25:")), 1, 0);
    fecha->addWidget(LMes25_, 1, 1);
    fecha->addWidget(new QLabel(QStringLiteral("Núm. meses:")), 2, 0);
    fecha->addWidget(LNumMeses_, 2, 1);
    fecha->addWidget(LAnysMeses_, 2, 2);
    fecha->addWidget(new QLabel(QStringLiteral("Divisor:")), 3, 0);
    fecha->addWidget(LDivisor_, 3, 1);

    auto* entradas = new QGridLayout;
    entradas->addWidget(new QLabel(QStringLiteral("Bases:")), 0, 0);
    entradas->addWidget(ComboMinReg_, 0, 1);
    entradas->addWidget(new QLabel(QStringLiteral("% incremento anual:")), 1, 0);
    entradas->addWidget(EPorIncremento_, 1, 1);
    entradas->addWidget(boton(QStringLiteral("Recalcular con el %"), "BotRecalcularPor"), 1, 2);
    entradas->addWidget(LFEI, 2, 0);
    entradas->addWidget(EFEI_, 2, 1);
    entradas->addWidget(boton(QStringLiteral("Recalcular con el FEI"), "BotRecalcularFEI"), 2, 2);
    entradas->addWidget(LProvisional, 3, 1);

    // Twelve rows, one per month. mostrar resets the column count from each table header, but
    // clear() keeps the row count, so the rows come from here.
    Tabla_ = nombrado(new QTableWidget(12, 3), "Tabla");
    Tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla_->verticalHeader()->hide();
    Tabla_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grafico_ = nombrado(new QChartView, "Grafico");
    Grafico_->setRenderHint(QPainter::Antialiasing);
    Grafico_->setMinimumSize(420, 300);
    Progreso_ = nombrado(new QProgressBar, "Progreso");
    // Twelve steps, advanced by the study's per-month callback in tablaDelAnyo and promedio.
    Progreso_->setRange(0, 12);

    auto* resultado = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(QStringLiteral("Bases reguladoras íntegras sin aplicación de ")));
    izquierda->addWidget(new QLabel(QStringLiteral("coeficientes, ni límites")));
    izquierda->addWidget(Tabla_, 1);
    resultado->addLayout(izquierda);
    resultado->addWidget(Grafico_, 1);

    auto* BotPromedio = boton(QStringLiteral("Promedio índices actualización"), "BotPromedio");
    auto* BotPant = boton(QStringLiteral("pant."), "BotPant");
    auto* BotCerrar = boton(QStringLiteral("&Cerrar"), "BotCerrar");
    auto* pie = new QHBoxLayout;
    pie->addWidget(BotPromedio);
    pie->addWidget(Progreso_, 1);
    pie->addWidget(BotPant);
    pie->addWidget(BotCerrar);

    auto* principal = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    cabeza->addLayout(entradas);
    cabeza->addLayout(fecha);
    principal->addLayout(cabeza);
    principal->addLayout(anyo);
    principal->addLayout(resultado, 1);
    principal->addLayout(pie);

    ComboMinReg_->setCurrentIndex(estudio_.ComboMinReg);
    // activated fires only on a user choice, so the programmatic setCurrentIndex just above does
    // not start a recompute.
    connect(ComboMinReg_, &QComboBox::activated, this, &TFormMes25::cambiarBases);
    // The study decides whether the year before or after is allowed; irAnyo shows its refusal and
    // leaves the display unchanged.
    connect(BotAnterior, &QPushButton::clicked, this, [this] { irAnyo(estudio_.Y - 1); });
    connect(BotSiguiente, &QPushButton::clicked, this, [this] { irAnyo(estudio_.Y + 1); });
    // Both buttons run the same slot, which reads both edits and rebuilds the series from them.
    connect(findChild<QPushButton*>(QStringLiteral("BotRecalcularPor")), &QPushButton::clicked, this,
            &TFormMes25::recalcular);
    connect(findChild<QPushButton*>(QStringLiteral("BotRecalcularFEI")), &QPushButton::clicked, this,
            &TFormMes25::recalcular);
    connect(BotPromedio, &QPushButton::clicked, this, &TFormMes25::promedio);
    connect(BotPant, &QPushButton::clicked, this, [this] { ImprimirVentana(this, dialogos_); });
    connect(BotCerrar, &QPushButton::clicked, this, &QDialog::accept);

    // The first fill, for the study's starting year and bases option.
    mostrarFecha();
    tablaDelAnyo();
}

void TFormMes25::leerEntradas()
{
    // Only raw texts are copied; parsing and validation happen inside the study.
    estudio_.EPorIncremento = EPorIncremento_->text();
    estudio_.EFEI = EFEI_->text();
}

void TFormMes25::mostrarFecha()
{
    // Every label is derived from the study's current date D, so this must run after anything that
    // changes D or Y. The divisor is shown with two decimals.
    const PeriodoMes25 p = PeriodoDeFecha(estudio_.D);
    LAnyo_->setText(QString::number(estudio_.Y));
    LUltimoMes_->setText(p.textoUltimoMes());
    LMes25_->setText(p.textoMes25());
    LNumMeses_->setText(QString::number(p.meses));
    LAnysMeses_->setText(p.textoAnys());
    LDivisor_->setText(formatNumber(p.divisor, u"#,##0.00"));
}

void TFormMes25::tablaDelAnyo()
{
    // Inputs are read first, so values typed but not yet confirmed with a recalculate button are
    // still used.
    leerEntradas();
    TablaAnyo tabla;
    Progreso_->reset();
    // The table is shown even when a failure is returned; mostrar reports the failure after
    // drawing it.
    const ResultadoRegla fallo = estudio_.TablaDelAnyo(tabla, [this](int mes) { Progreso_->setValue(mes); });
    mostrar(tabla, fallo);
}

void TFormMes25::promedio()
{
    leerEntradas();
    TablaAnyo tabla;
    Progreso_->reset();
    // The same path as tablaDelAnyo, but the study fills the table with its averaging variant.
    const ResultadoRegla fallo = estudio_.TablaPromedio(tabla, [this](int mes) { Progreso_->setValue(mes); });
    mostrar(tabla, fallo);
}

void TFormMes25::mostrar(const TablaAnyo& tabla, const ResultadoRegla& fallo)
{
    Tabla_->clear();
    Tabla_->setColumnCount(int(tabla.cabecera.size()));
    Tabla_->setHorizontalHeaderLabels(tabla.cabecera);
    for (int f = 0; f < tabla.filas.size(); ++f) {
        for (int c = 0; c < tabla.filas[f].size(); ++c) {
            auto* item = new QTableWidgetItem(tabla.filas[f][c]);
            // Column 0 holds row labels and is left-aligned; every other column holds figures and
            // is right-aligned.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            Tabla_->setItem(f, c, item);
        }
    }

    // From 2026 one line per rule: the higher one is the base applied that month.
    auto* grafico = new QChart;
    // When graficoNueva is empty, the first line is drawn from grafico. An empty graficoAnterior
    // is skipped as well, so a single unlabeled line is the normal case, and the legend appears
    // only in the per-rule case.
    const bool porRegla = !tabla.graficoNueva.isEmpty();
    const std::pair<QString, const QList<double>*> lineas[] = {
        {QStringLiteral("Art. 209.1 (DT 40ª)"), porRegla ? &tabla.graficoNueva : &tabla.grafico},
        {QStringLiteral("DT 4ª.7"), &tabla.graficoAnterior},
    };
    QList<QLineSeries*> series;
    for (const auto& [nombre, valores] : lineas) {
        if (valores->isEmpty())
            continue;
        auto* serie = new QLineSeries;
        serie->setName(nombre);
        for (int i = 0; i < valores->size(); ++i)
            serie->append(i + 1, (*valores)[i]);
        grafico->addSeries(serie);
        series << serie;
    }
    grafico->legend()->setVisible(porRegla);
    grafico->setTitle(tabla.titulo);
    auto* ejeX = new QValueAxis;
    ejeX->setRange(1, 12);
    // Twelve ticks over the range 1..12 give exactly one tick per month, and %d prints them as
    // whole numbers.
    ejeX->setTickCount(12);
    ejeX->setLabelFormat(QStringLiteral("%d"));
    grafico->addAxis(ejeX, Qt::AlignBottom);
    auto* ejeY = new QValueAxis;
    grafico->addAxis(ejeY, Qt::AlignLeft);
    for (QLineSeries* serie : series) {
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
    }
    // setChart releases ownership of the previous chart, so it is deleted here; otherwise every
    // chart ever shown would stay alive.
    QChart* anterior = Grafico_->chart();
    Grafico_->setChart(grafico);
    delete anterior;

    // The message comes after the redraw, so the figures behind it are already current.
    if (fallo)
        dialogos_.mensaje(fallo->mensaje);
}

void TFormMes25::irAnyo(int anyo)
{
    // A non-null result means the study refused the year; the labels and table keep showing the
    // previous year.
    if (auto r = estudio_.irAnyo(anyo)) {
        dialogos_.mensaje(r->mensaje);
        return;
    }
    mostrarFecha();
    tablaDelAnyo();
}

void TFormMes25::cambiarBases(int opcion)
{
    estudio_.ComboMinReg = opcion;
    // The warning does not stop the recompute; the table is still built with the chosen option.
    if (opcion == kBasesPropias && estudio_.sinBasesPropias())
        dialogos_.mensaje(QStringLiteral("Parece que no se han introducido bases de cotización"));
    tablaDelAnyo();
}

void TFormMes25::recalcular()
{
    leerEntradas();
    // The series is rebuilt from both typed values. The period labels are then refreshed before
    // the table, because both read the study's state.
    estudio_.reconstruirSerie();
    mostrarFecha();
    tablaDelAnyo();
}

bool TFormMes25::eventFilter(QObject* objeto, QEvent* event)
{
    // "." typed in a number becomes ",".
    if ((objeto == EPorIncremento_ || objeto == EFEI_) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        // insert() replaces any selection at the cursor. Returning true consumes the original key,
        // so only "," reaches the edit. Pasted text is not filtered.
        static_cast<QLineEdit*>(objeto)->insert(QStringLiteral(","));
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}

}  // namespace qv

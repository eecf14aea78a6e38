/*
 * Builds the read-only result side of the retirement simulator: contribution totals, age and legal
 * retirement date, the resulting percentages, a history list and a list of notes. mostrar fills
 * every field from an Evaluacion, taking its formatted texts from MostrarSimulacion. limpiar
 * returns the fields to zeros and blanks, and mostrarInicio sets only the two day totals and the
 * hidden date. The event filter turns clicks on two labels into a signal or a toggle. A double
 * click on the total-days label opens that field for typing; Enter or the button then raise
 * proyeccionPedida, and cerrarProyeccion locks the field again.
 */
#include "ui/panelresultadosimulador.h"

#include "common/texts.h"
#include "simulator/simulacionmostrada.h"
#include "ui/controles.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using namespace simulador;

namespace {

// Every figure in the panel is shown through these, so the user cannot type in them. Only
// EditTotDiesCot is ever made editable, and only by the event filter.
QLineEdit* soloLectura(const char* nombre)
{
    auto* e = nombrado(new QLineEdit, nombre);
    e->setReadOnly(true);
    return e;
}

}  // namespace

PanelResultadoSimulador::PanelResultadoSimulador()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(crearTotal());
    v->addWidget(crearEdad());
    v->addWidget(crearResultado());
    Historial = nombrado(new QListWidget, "Historial");
    MemInfo = nombrado(new QListWidget, "MemInfo");
    MemInfo->setMaximumHeight(100);
    // The history list takes the spare height, while the notes list is capped at 100 pixels.
    v->addWidget(Historial, 1);
    v->addWidget(MemInfo);
}

QWidget* PanelResultadoSimulador::crearTotal()
{
    auto* total = new QGroupBox(QStringLiteral("Total Cotizado:  (a fecha jubilación)"));
    auto* g = new QGridLayout(total);
    EditCotFicticia = soloLectura("EditCotFicticia");
    g->addWidget(new QLabel(QStringLiteral("Días hasta la jubilación:")), 0, 0);
    g->addWidget(EditCotFicticia, 0, 1);
    LTotalDias_ = new QLabel(QStringLiteral("Total días:"));
    // The filter is installed on this label and on the total-days field so that their double
    // clicks and Enter reach eventFilter.
    LTotalDias_->installEventFilter(this);
    EditTotDiesCot = soloLectura("EditTotDiesCot");
    EditTotDiesCot->installEventFilter(this);
    BotCalculReverso = boton(QStringLiteral("Calcular cotización a fecha informe"), "BotCalculReverso");
    BotCalculReverso->setVisible(false);
    // The button is connected straight to the signal, so a click raises proyeccionPedida just as
    // Enter does in the opened field.
    connect(BotCalculReverso, &QPushButton::clicked, this, &PanelResultadoSimulador::proyeccionPedida);
    EditTotAnysCot = soloLectura("EditTotAnysCot");
    EditTotMesosCot = soloLectura("EditTotMesosCot");
    g->addWidget(LTotalDias_, 1, 0);
    g->addWidget(EditTotDiesCot, 1, 1);
    g->addWidget(EditTotAnysCot, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("años")), 1, 3);
    g->addWidget(EditTotMesosCot, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("meses")), 1, 5);
    g->addWidget(BotCalculReverso, 2, 0, 1, 6);
    LTotDiasCH = nombrado(new QLabel, "LTotDiasCH");
    LTotAnysCH = nombrado(new QLabel, "LTotAnysCH");
    LTotMesosCH = nombrado(new QLabel, "LTotMesosCH");
    g->addWidget(LTotDiasCH, 3, 1);
    g->addWidget(LTotAnysCH, 3, 2);
    g->addWidget(LTotMesosCH, 3, 4);
    EditAnysCoef = soloLectura("EditAnysCoef");
    EditAnysPorcen = soloLectura("EditAnysPorcen");
    g->addWidget(new QLabel(QStringLiteral("Años coef.:")), 4, 0);
    g->addWidget(EditAnysCoef, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Años porc.:")), 4, 2);
    g->addWidget(EditAnysPorcen, 4, 3);
    return total;
}

QWidget* PanelResultadoSimulador::crearEdad()
{
    auto* edad = new QGroupBox(QStringLiteral("Edad"));
    auto* fe = new QGridLayout(edad);
    EditEdad = soloLectura("EditEdad");
    AnysiMesos = nombrado(new QLabel, "AnysiMesos");
    LEdatAnys = nombrado(new QLabel, "LEdatAnys");
    LEdatMesos = nombrado(new QLabel, "LEdatMesos");
    fe->addWidget(new QLabel(QStringLiteral("Edad:")), 0, 0);
    fe->addWidget(EditEdad, 0, 1);
    fe->addWidget(AnysiMesos, 0, 2, 1, 2);
    fe->addWidget(LEdatAnys, 1, 1);
    fe->addWidget(LEdatMesos, 1, 2);
    LEdadLegal_ = new QLabel(QStringLiteral("Edad legal jubilación"));
    LEdadLegal_->setCursor(Qt::PointingHandCursor);
    LEdadLegal_->installEventFilter(this);
    LJubilacionLegal = nombrado(new QLabel, "LJubilacionLegal");
    FHCauFicticia = soloLectura("FHCauFicticia");
    // This stays hidden until the legal-age label is double-clicked. Once mostrar has run, its
    // date is also in that label's tooltip.
    FHCauFicticia->setVisible(false);
    fe->addWidget(LEdadLegal_, 2, 0);
    fe->addWidget(LJubilacionLegal, 2, 1, 1, 2);
    fe->addWidget(FHCauFicticia, 2, 3);
    LTFaltan = nombrado(new QLabel, "LTFaltan");
    LFaltan = nombrado(new QLabel, "LFaltan");
    fe->addWidget(LTFaltan, 3, 0, 1, 2);
    fe->addWidget(LFaltan, 3, 2, 1, 2);
    return edad;
}

QWidget* PanelResultadoSimulador::crearResultado()
{
    auto* resultado = new QGroupBox(QStringLiteral("Resultado"));
    auto* fr = new QGridLayout(resultado);
    EditCoef = soloLectura("EditCoef");
    EditPorcen = soloLectura("EditPorcen");
    EditCoef->setVisible(false);
    EditPorcen->setVisible(false);
    LWCoef = nombrado(new QLabel, "LWCoef");
    LWPorcen = nombrado(new QLabel, "LWPorcen");
    LPAdic_ = new QLabel(QStringLiteral("P.Adic."));
    LPA = nombrado(new QLabel, "LPA");
    LPA2 = nombrado(new QLabel, "LPA2");
    LPorPA = nombrado(new QLabel, "LPorPA");
    LiteralMas65 = nombrado(new QLabel, "LiteralMas65");
    LCoefResul = nombrado(new QLabel, "LCoefResul");
    LCuentas = nombrado(new QLabel, "LCuentas");
    QFont negrita = LCoefResul->font();
    negrita.setBold(true);
    // The final percentage is bold and 1.3 times the default size; for example, 9 points becomes
    // 11.7.
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    LCoefResul->setFont(negrita);
    fr->addWidget(new QLabel(QStringLiteral("Coeficiente reductor:")), 0, 0);
    fr->addWidget(LWCoef, 0, 1);
    fr->addWidget(EditCoef, 0, 2);
    fr->addWidget(new QLabel(QStringLiteral("Porcentaje cotización:")), 1, 0);
    fr->addWidget(LWPorcen, 1, 1);
    fr->addWidget(EditPorcen, 1, 2);
    fr->addWidget(new QLabel(QStringLiteral("Porcentaje adicional:")), 2, 0);
    fr->addWidget(LPA, 2, 1);
    fr->addWidget(LPAdic_, 3, 0);
    fr->addWidget(LPorPA, 3, 1);
    fr->addWidget(LPA2, 3, 2);
    fr->addWidget(LiteralMas65, 4, 0, 1, 3);
    fr->addWidget(new QLabel(QStringLiteral("Porcentaje final:")), 5, 0);
    fr->addWidget(LCoefResul, 5, 1);
    fr->addWidget(LCuentas, 6, 0, 1, 3);
    return resultado;
}

void PanelResultadoSimulador::mostrarInicio(const TotalCotizacion& total, const QDate& fecha)
{
    EditCotFicticia->setText(QString::number(total.EditCotFicticia));
    EditTotDiesCot->setText(QString::number(total.EditTotDiesCot));
    FHCauFicticia->setText(formatDate(fecha));
}

void PanelResultadoSimulador::limpiar()
{
    // The zeros are written as text in the shapes the fields show before an evaluation: a plain 0
    // for the hidden edits, two decimals for the labels and four for the final percentage.
    EditCoef->setText(QStringLiteral("0"));
    EditPorcen->setText(QStringLiteral("0"));
    for (QLabel* l : {LWCoef, LWPorcen, LPA})
        l->setText(QStringLiteral("0,00"));
    LCoefResul->setText(QStringLiteral("0,0000"));
    for (QLabel* l : {LPA2, LPorPA, LiteralMas65, LCuentas, LFaltan, AnysiMesos, LJubilacionLegal})
        l->clear();
    // The additional-percentage caption and the remaining-time caption are hidden here. mostrar
    // shows the second again every time, and the first only when verAdicional is set.
    LPAdic_->setVisible(false);
    LTFaltan->setVisible(false);
    Historial->clear();
    MemInfo->clear();
    // The stored notes are emptied along with the list, so anotar starts from nothing.
    memInfo_.clear();
}

void PanelResultadoSimulador::mostrar(const Evaluacion& e, bool cuidadoHijos)
{
    const TotalCotizacion& t = e.total;
    EditCotFicticia->setText(QString::number(t.EditCotFicticia));
    EditTotDiesCot->setText(QString::number(t.EditTotDiesCot));
    EditTotAnysCot->setText(formatNumber(t.EditTotAnysCot, u"##0"));
    EditTotMesosCot->setText(formatNumber(t.EditTotMesosCot, u"##0"));
    LTotDiasCH->setText(QString::number(t.LTotDiasCH));
    LTotAnysCH->setText(QString::number(t.LTotAnysCH));
    LTotMesosCH->setText(QString::number(t.LTotMesosCH));
    for (QLabel* l : {LTotDiasCH, LTotAnysCH, LTotMesosCH})
        l->setVisible(cuidadoHijos);
    // Both year fields take EditTotAnysCot, the same figure shown beside the total days.
    EditAnysCoef->setText(QString::number(t.EditTotAnysCot));
    EditAnysPorcen->setText(QString::number(t.EditTotAnysCot));
    const SimulacionMostrada m = MostrarSimulacion(e);
    EditEdad->setText(m.EditEdad);
    AnysiMesos->setText(e.edad.texto);
    LEdatAnys->setText(QString::number(e.edad.anys));
    LEdatMesos->setText(QString::number(e.edad.meses));
    FHCauFicticia->setText(formatDate(e.FHCauFicticia));
    LEdadLegal_->setToolTip(QStringLiteral("Fecha legal jubilación: ") + formatDate(e.FHCauFicticia));
    LJubilacionLegal->setText(m.LJubilacionLegal);
    LTFaltan->setText(m.LTFaltan);
    LTFaltan->setVisible(true);
    LFaltan->setText(m.LFaltan);

    EditCoef->setText(generalNumber(e.CoefEdad));
    EditPorcen->setText(generalNumber(e.PorcenCot));
    LWCoef->setText(m.LWCoef);
    LWPorcen->setText(m.LWPorcen);
    LPA->setText(m.LPA);
    LPA2->setText(m.LPA2);
    LPorPA->setText(m.LPorPA);
    LiteralMas65->setText(m.LiteralMas65);
    // The caption, the two additional-percentage labels and the over-65 text appear or disappear
    // together, following verAdicional.
    for (QWidget* w : {static_cast<QWidget*>(LPAdic_), static_cast<QWidget*>(LPorPA), static_cast<QWidget*>(LPA2),
                       static_cast<QWidget*>(LiteralMas65)})
        w->setVisible(m.verAdicional);
    LCoefResul->setText(m.LCoefResul);
    LCuentas->setText(m.LCuentas.texto);
    LCuentas->setStyleSheet(estiloColor(m.LCuentas.color));
    Historial->clear();
    Historial->addItems(e.historial.lineas);
    // memInfo_ is replaced rather than appended to, so notes added by anotar before this
    // evaluation are dropped.
    memInfo_ = e.historial.memInfo;
    MemInfo->clear();
    MemInfo->addItems(memInfo_);
}

void PanelResultadoSimulador::anotar(const QStringList& notas)
{
    // Notes are appended to both the stored list and the visible one, which keeps the two the
    // same.
    memInfo_ << notas;
    MemInfo->addItems(notas);
}

int PanelResultadoSimulador::diasTotales() const
{
    // This reads what the field shows, which is the user's own figure while the field is open for
    // projection. readNumber's result is truncated to int.
    return int(readNumber(EditTotDiesCot->text()));
}

void PanelResultadoSimulador::cerrarProyeccion()
{
    // Undoes what a double click on the total-days label opened.
    EditTotDiesCot->setReadOnly(true);
    BotCalculReverso->setVisible(false);
}

bool PanelResultadoSimulador::eventFilter(QObject* objeto, QEvent* evento)
{
    // Qt delivers a press before every double click, so double-clicking the legal-age label also
    // emits edadLegalPulsada once before the date field is toggled.
    if (evento->type() == QEvent::MouseButtonPress && objeto == LEdadLegal_) {
        emit edadLegalPulsada();
        return true;
    }
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == LEdadLegal_) {
        FHCauFicticia->setVisible(!FHCauFicticia->isVisible());
        return true;
    }
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == LTotalDias_) {
        // One double click opens the field and shows the button; the next double click closes both
        // again.
        const bool abrir = EditTotDiesCot->isReadOnly();
        EditTotDiesCot->setReadOnly(!abrir);
        BotCalculReverso->setVisible(abrir);
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Of the three watched objects, only the total-days field takes typing. Enter requests the
    // projection while that field is open, and otherwise moves focus on as Tab would.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (objeto == EditTotDiesCot && !EditTotDiesCot->isReadOnly())
            emit proyeccionPedida();
        else
            focusNextChild();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace qv

// The simulator window driven as a user would, its report as PDF, and the
// hand-over to the main window's case.
#include "app/modulodatos.h"
#include "ui/controlcampo.h"
#include "ui/formprincipal.h"
#include "ui/formsimulador.h"
#include "support/dialogos_grabados.h"
#include "ventana_modal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qv;
using qvtest::DialogosGrabados;

namespace {

// Fixture giving each test its own temporary directory, holding the INI settings, the temp and
// documents paths, recorded dialogs and a data module built from the shipped database. Members are
// constructed in declaration order, so `dir` exists before `settings` reads a path from it, and
// `md` is made last from the others.
class VentanaSimulador : public ::testing::Test {
protected:
    VentanaSimulador() : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        paths.program = QStringLiteral(QV_HELP_PARENT);
        // Temp and documents both end in a slash inside the temporary directory, so files the code
        // writes there go away with the fixture.
        paths.temp = dir.path() + QLatin1Char('/');
        paths.documents = dir.path() + QLatin1Char('/');
        md = std::make_unique<ModuloDatos>(paths, settings, dialogos, QStringLiteral(QV_SHIPPED_DB));
        // DataModuleCreate runs here so every test starts with a ready data module.
        md->DataModuleCreate();
    }

    // Types into an input and leaves it with Enter.
    static void escribir(QWidget& w, const char* nombre, const QString& texto)
    {
        // ASSERT_TRUE inside a void helper only returns from the helper; the calling test goes on
        // and fails on its later checks.
        auto* e = w.findChild<QLineEdit*>(QLatin1String(nombre));
        ASSERT_TRUE(e) << nombre;
        e->setFocus();
        // Selecting all first makes the keystrokes replace the current text instead of adding to
        // it.
        e->selectAll();
        QTest::keyClicks(e, texto);
        // Return is what makes the input take the typed value.
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Reads a control's text: a QLineEdit is tried first, then a QLabel. A missing control is a
    // non-fatal failure and gives an empty string, so the caller's comparison fails instead of
    // crashing.
    static QString texto(QWidget& w, const char* nombre)
    {
        if (auto* e = w.findChild<QLineEdit*>(QLatin1String(nombre)))
            return e->text();
        auto* l = w.findChild<QLabel*>(QLatin1String(nombre));
        EXPECT_TRUE(l) << nombre;
        return l ? l->text() : QString();
    }

    // 12000 days at 01/06/2024, contributing on, retiring on 01/06/2026.
    static void simular(TFormSimulador& w)
    {
        // The inputs act when they lose the focus, which only an active window moves.
        w.activateWindow();
        // Without an active window the inputs never lose focus, so nothing would be calculated.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Digits only: "10051960" is shown as 10/05/1960. Birth date goes first, then report date,
        // days and retirement date.
        escribir(w, "FNac", QStringLiteral("10051960"));
        // The report date must be editable, or the next typing would be lost.
        ASSERT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("Fecha2Hoy"))->isReadOnly());
        escribir(w, "Fecha2Hoy", QStringLiteral("01062024"));
        escribir(w, "EditDiasCot", QStringLiteral("12000"));
        escribir(w, "FHCau", QStringLiteral("01062026"));
    }

    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
    DialogosGrabados dialogos;
    std::unique_ptr<ModuloDatos> md;
};

}  // namespace

TEST_F(VentanaSimulador, SimulationOnTheScreen)
{
    TFormSimulador w(*md, dialogos);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    simular(w);
    // A correct simulation shows no message; any message is listed in the failure.
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(u'|').toStdString();
    EXPECT_EQ(texto(w, "LHoy"), QStringLiteral("01/06/2024"));
    EXPECT_EQ(texto(w, "Label2"), QStringLiteral("Cotización a 01/06/2024"));
    // 12000 days give 32 whole years.
    EXPECT_EQ(texto(w, "EditAnysCotL40"), QStringLiteral("32"));
    EXPECT_EQ(texto(w, "EditCotFicticia"), QStringLiteral("730"));
    // 12000 contributed plus 730 fictitious days make 12730.
    EXPECT_EQ(texto(w, "EditTotDiesCot"), QStringLiteral("12730"));
    // 12730 days give 34 years and, with the months below, 34 years 10 months.
    EXPECT_EQ(texto(w, "EditTotAnysCot"), QStringLiteral("34"));
    EXPECT_EQ(texto(w, "EditTotMesosCot"), QStringLiteral("10"));
    // Voluntary at 66 with 34 years 10 months: no early retirement in 2026.
    EXPECT_EQ(texto(w, "LCuentas"), QStringLiteral("NO TIENE DERECHO"));
    // Checks only that the history has more than three lines, not their text.
    EXPECT_GT(w.findChild<QListWidget*>(QStringLiteral("Historial"))->count(), 3);

    // The earliest date: 35 years, 775 days after the report date.
    QTest::mouseClick(w.findChild<QAbstractButton*>(QStringLiteral("BotCalculoMin")), Qt::LeftButton);
    // BotCalculoMin moves the retirement date to the earliest one with a right, so the percentage
    // is no longer 0%.
    EXPECT_EQ(texto(w, "FHCau"), QStringLiteral("16/07/2026"));
    EXPECT_NE(texto(w, "LCoefResul"), QStringLiteral("0%"));

    // One day back there is no right.
    QTest::mouseClick(w.findChild<QAbstractButton*>(QStringLiteral("BotMenosDia")), Qt::LeftButton);
    // BotMenosDia moves one day earlier, to 15/07/2026, where the percentage drops to 0%.
    EXPECT_EQ(texto(w, "FHCau"), QStringLiteral("15/07/2026"));
    EXPECT_EQ(texto(w, "LCoefResul"), QStringLiteral("0%"));

    // A birth date typed wrong.
    escribir(w, "FNac", QStringLiteral("31021960"));
    // 31/02/1960 is not a real date, so this message comes first.
    EXPECT_EQ(dialogos.mensajes.value(0), QStringLiteral("Fecha nacimiento inválida"));

    // Closing with data asks; No keeps the window.
    dialogos.respuestas = {Dialogos::Respuesta::No};
    escribir(w, "FNac", QStringLiteral("10051960"));
    // With the birth date typed again the form has data, so reject asks first; the queued No keeps
    // the window visible.
    w.reject();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(dialogos.preguntas.contains(QStringLiteral("¿Seguro que quiere salir. Se perderán los datos introducidos?")));
}

// Every input the simulation's rules can refuse has its control here.
TEST_F(VentanaSimulador, EveryRefusedInputHasItsControl)
{
    // The window is never shown; findChild finds controls in a hidden widget too.
    TFormSimulador w(*md, dialogos);
    for (Campo c : {Campo::FechaNacimiento, Campo::HechoCausante, Campo::FechaInformeVidaLaboral, Campo::DiasCotizados,
                    Campo::AnyosCotizados, Campo::MesesCotizados, Campo::DiasServicioMilitar, Campo::DiasHastaJubilacion,
                    Campo::Cese})
        EXPECT_NE(w.findChild<QWidget*>(nombreDeControl(c)), nullptr) << nombreDeControl(c).toStdString();
}

// Letters in "Días cotizados" are refused, not read as 0: the days stay.
TEST_F(VentanaSimulador, DaysThatAreNoCountAreRefusedAndTheDaysKept)
{
    TFormSimulador w(*md, dialogos);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    simular(w);
    dialogos.mensajes.clear();
    // Mixed ("12x00") and letters-only ("xyz") input must both be refused. The messages are
    // cleared on each pass, so each input must give exactly one message.
    for (const char* teclas : {"12x00", "xyz"}) {
        SCOPED_TRACE(teclas);
        dialogos.mensajes.clear();
        escribir(w, "EditDiasCot", QLatin1String(teclas));
        // The field goes back to the last accepted value, 12000.
        EXPECT_EQ(texto(w, "EditDiasCot"), QStringLiteral("12000"));
        EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("Núm. de dias no válido")});
    }
}

// The total typed at the retirement date is carried back as the contribution
// at that date; a click on the legal age moves the retirement date there.
TEST_F(VentanaSimulador, TotalProjectedBackAndLegalDateTaken)
{
    TFormSimulador w(*md, dialogos);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    simular(w);
    auto etiqueta = [&w](const QString& t) {
        // Finds a label by its visible text, since these labels are looked up by caption, not by
        // object name; gives nullptr if none matches.
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == t)
                return l;
        return static_cast<QLabel*>(nullptr);
    };
    auto* total = w.findChild<QLineEdit*>(QStringLiteral("EditTotDiesCot"));
    ASSERT_TRUE(total->isReadOnly());
    // The total is read-only until its caption label is double-clicked.
    QTest::mouseDClick(etiqueta(QStringLiteral("Total días:")), Qt::LeftButton);
    ASSERT_FALSE(total->isReadOnly());
    escribir(w, "EditTotDiesCot", QStringLiteral("13000"));
    // Entering the total locks it again. The report date moves to the retirement date, 01/06/2026,
    // and the days at that date become the 13000 typed.
    EXPECT_TRUE(total->isReadOnly());
    EXPECT_EQ(texto(w, "LHoy"), QStringLiteral("01/06/2026"));
    EXPECT_EQ(texto(w, "EditDiasCot"), QStringLiteral("13000"));
    EXPECT_EQ(texto(w, "EditTotDiesCot"), QStringLiteral("13000"));

    QLabel* legal = etiqueta(QStringLiteral("Edad legal jubilación"));
    // The legal date is taken as the last space-separated word of the label's tooltip.
    const QString fecha = legal->toolTip().section(QLatin1Char(' '), -1);
    // The date must differ first, or the click would prove nothing.
    ASSERT_NE(fecha, texto(w, "FHCau"));
    QTest::mouseClick(legal, Qt::LeftButton);
    EXPECT_EQ(texto(w, "FHCau"), fecha);
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(u'|').toStdString();
}

TEST_F(VentanaSimulador, ReportPreviewAndPdf)
{
    TFormSimulador w(*md, dialogos);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    simular(w);

    bool vista = false;
    // qvtest::alAbrir gives the preview dialog to this callback when it opens. Rejecting it ends
    // the modal preview so the click below returns.
    qvtest::alAbrir<QPrintPreviewDialog>([&vista](QPrintPreviewDialog& d) {
        vista = d.windowTitle() == QStringLiteral("Informe de simulación");
        d.reject();
    });
    QTest::mouseClick(w.findChild<QAbstractButton*>(QStringLiteral("BotImprimirPantalla")), Qt::LeftButton);
    EXPECT_TRUE(vista);

    const QString pdf = dir.filePath(QStringLiteral("simulacion.pdf"));
    // The path the save dialog will return, so no real dialog is shown.
    dialogos.ficheros = {pdf};
    QTest::mouseClick(w.findChild<QAbstractButton*>(QStringLiteral("SpeedButton7")), Qt::LeftButton);
    ASSERT_EQ(dialogos.guardados.size(), 1);
    // Each recorded save call holds its arguments; index 1 is the file filter and index 2 the
    // proposed name.
    EXPECT_EQ(dialogos.guardados[0][1], QStringLiteral("Pdf (*.pdf);;Todos (*.*)"));
    EXPECT_TRUE(dialogos.guardados[0][2].startsWith(QStringLiteral("Supuesto_")));
    EXPECT_EQ(dialogos.mensajes.value(0), QStringLiteral("Generado el fichero: ") + QDir::toNativeSeparators(pdf));

    QProcess p;
    // pdftotext writes the PDF's text to standard output ("-"); -layout keeps the lines as laid
    // out on the page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds for the external tool.
    ASSERT_TRUE(p.waitForFinished(30000));
    // A nonzero exit shows the tool's error output, for example when it is not installed.
    ASSERT_EQ(p.exitCode(), 0) << "pdftotext (poppler-utils): " << p.readAllStandardError().toStdString();
    const QString leido = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& t : {QStringLiteral("Informe de simulación"), QStringLiteral("Simulador Jubilación RDLeg. 8/2015 (L 27/2011)"),
                             QStringLiteral("Fecha de nacimiento: 10/05/1960"), QStringLiteral("Fecha informe: 01/06/2024"),
                             QStringLiteral("Cot. a 01/06/2024 : 12000 días 32 a. 10 m."),
                             QStringLiteral("Total cotización: 12730 días"),
                             QStringLiteral("Fecha jubilación (Hecho Causante): 01/06/2026"),
                             QStringLiteral("Porcentaje final: 0%")}) {
        QString plano = leido;
        // Layout mode pads columns with spaces, so runs of spaces become one before the text is
        // compared.
        plano.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
        EXPECT_TRUE(plano.contains(t)) << t.toStdString() << "\n" << leido.toStdString();
    }
}

TEST_F(VentanaSimulador, HandOverToTheMainWindow)
{
    TFormPrincipal principal(*md, dialogos);
    principal.show();
    // arrancar(false) must succeed before the action is used.
    ASSERT_TRUE(principal.arrancar(false));
    auto* accion = principal.findChild<QAction*>(QStringLiteral("BotCarJub"));
    ASSERT_TRUE(accion);
    EXPECT_TRUE(accion->isEnabled());

    // Runs inside the simulator opened by the action. It fills the same case, marks Mutualista and
    // one child, and queues Si for the hand-over question.
    qvtest::alAbrir<TFormSimulador>([this](TFormSimulador& w) {
        simular(w);
        w.findChild<QAbstractButton*>(QStringLiteral("Mutualista"))->click();
        escribir(w, "ENumHijos", QStringLiteral("1"));
        dialogos.respuestas = {Dialogos::Respuesta::Si};
        QTest::mouseClick(w.findChild<QAbstractButton*>(QStringLiteral("BotTraspaso")), Qt::LeftButton);
    });
    accion->trigger();

    EXPECT_TRUE(dialogos.preguntas.contains(QStringLiteral("¿Desea cerrar esta pantalla y pasar los datos al módulo de cálculo?")));
    const Supuesto& caso = principal.caso();
    EXPECT_EQ(caso.FNac.texto(), QStringLiteral("10/05/1960"));
    EXPECT_EQ(caso.FHCau.texto(), QStringLiteral("01/06/2026"));
    // The main case receives the simulator's total, 12730 days, and its 34 years 10 months, not
    // the 12000 days typed.
    EXPECT_EQ(caso.EditDiasCot.texto(), QStringLiteral("12730"));
    EXPECT_EQ(caso.EditAnysCotL40.texto(), QStringLiteral("34"));
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("10"));
    EXPECT_TRUE(caso.Mutualista);
    EXPECT_EQ(caso.ENumHijos.texto(), QStringLiteral("1"));
    EXPECT_EQ(caso.ECotDiasCH.texto(), QStringLiteral("270"));
    // The hand-over marks the case as modified, which the second trigger relies on.
    EXPECT_TRUE(caso.Modificado);
    EXPECT_EQ(principal.findChild<QLineEdit*>(QStringLiteral("EditDiasCot"))->text(), QStringLiteral("12730"));
    EXPECT_EQ(principal.findChild<QLineEdit*>(QStringLiteral("FHCau"))->text(), QStringLiteral("01/06/2026"));
    // After the hand-over, focus lands on the main window's numexp control.
    EXPECT_EQ(principal.focusWidget(), principal.findChild<QWidget*>(QStringLiteral("numexp")));

    // Now modified: Cancel to the save question opens nothing.
    dialogos.respuestas = {Dialogos::Respuesta::Cancelar};
    accion->trigger();
    // Cancelling the save question leaves the handed-over case untouched, since no simulator
    // opened.
    EXPECT_EQ(principal.caso().EditDiasCot.texto(), QStringLiteral("12730"));
}

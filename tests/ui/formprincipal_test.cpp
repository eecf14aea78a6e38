// The main window driven as a user would: keys in the inputs, clicks on the
// tools, the tabs, the dialogs answered by the test.
#include "app/modulodatos.h"
#include "bases/minimos.h"
#include "bases/tablabases.h"
#include "cases/fichero.h"
#include "engine/calculo.h"
#include "presentacion/resultadomostrado.h"
#include "ui/comandosarchivo.h"
#include "ui/controlcampo.h"
#include "ui/formprincipal.h"
#include "ui/dialogos.h"
#include "ui/programas.h"
#include "support/dialogos_grabados.h"
#include "support/testing.h"
#include "common/version.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDialog>
#include <QTextBrowser>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>
#include <QToolButton>
#include <memory>

using namespace qv;
using qvtest::DialogosGrabados;

namespace {

// Builds a data module on the shipped database, with temp and documents inside a temporary folder.
// The same DialogosGrabados receives the module's notices and the window's dialogs, so the tests
// queue answers and read every message in one place.
class VentanaPrincipal : public ::testing::Test {
protected:
    // dir is declared before settings, so the INI path can be taken from it in the initializer
    // list.
    VentanaPrincipal() : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        paths.program = QStringLiteral(QV_HELP_PARENT);
        paths.temp = dir.path() + QLatin1Char('/');
        paths.documents = dir.path() + QLatin1Char('/');
        md = std::make_unique<ModuloDatos>(paths, settings, dialogos, QStringLiteral(QV_SHIPPED_DB));
        md->DataModuleCreate();
    }

    // A window started as the program starts it, without the notice.
    std::unique_ptr<TFormPrincipal> abrirVentana(const QString& caso = QString())
    {
        // The window is shown and made active before arrancar, as shortcuts such as Ctrl+S need an
        // active window. arrancar(false) starts without the notice; the start-notice test passes
        // true.
        auto w = std::make_unique<TFormPrincipal>(*md, dialogos, caso);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_TRUE(w->arrancar(false));
        return w;
    }

    template <class T>
    static T* control(QWidget& w, const char* nombre)
    {
        T* c = w.findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }

    // Types into an input and leaves it with Enter, as the user does.
    static void escribir(QWidget& w, const char* nombre, const QString& texto)
    {
        // selectAll makes the typed text replace what the input held. ASCII characters get their
        // key from asciiToKey; others, such as 'ñ', go as Key_unknown carrying their text, which
        // the line edit inserts. Return then commits the input.
        auto* e = control<QLineEdit>(w, nombre);
        e->setFocus();
        e->selectAll();
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, e, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // A click on the box of a check box (its middle may lie past the caption).
    static void pulsar(QWidget& w, const char* nombre)
    {
        auto* c = control<QCheckBox>(w, nombre);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }

    static QString etiqueta(QWidget& w, const char* nombre) { return control<QLabel>(w, nombre)->text(); }

    // A 2019 retirement at 65 with 38 years, every month of the period at the
    // general minimum base.
    void escribirCaso(TFormPrincipal& w)
    {
        // Dates are typed as eight digits, day then month then year: 15031954 is 15/03/1954.
        escribir(w, "Nombre", QStringLiteral("Núñez Pérez Ana"));
        escribir(w, "FNac", QStringLiteral("15031954"));
        escribir(w, "FHCau", QStringLiteral("01062019"));
        escribir(w, "EditDiasCot", QStringLiteral("13870"));
        // The bases are on tab 2.
        w.irAPestana(2);
        control<QComboBox>(w, "ComboMinReg")->setCurrentIndex(1);
        QTest::mouseClick(control<QToolButton>(w, "BotTodoMin"), Qt::LeftButton);
    }

    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
    DialogosGrabados dialogos;
    std::unique_ptr<ModuloDatos> md;
};

TEST_F(VentanaPrincipal, TypedCaseGivesTheResultOfTheSavedFile)
{
    // The test stops at once if the shipped database failed to load, since every figure below
    // depends on it.
    ASSERT_FALSE(md->BDErronea);
    auto w = abrirVentana();
    escribirCaso(*w);
    w->irAPestana(3);
    // The tab changes only if the case passes the tab rules; on failure, the messages that were
    // told are printed.
    EXPECT_EQ(w->findChild<QTabWidget*>(QStringLiteral("Pagina"))->currentIndex(), 3) << dialogos.mensajes.join(u'|').toStdString();
    const QString base = etiqueta(*w, "LBaseReguladora");
    const QString pension = etiqueta(*w, "LPensionFinal");
    EXPECT_FALSE(base.isEmpty());
    EXPECT_FALSE(pension.isEmpty());
    // Age is packed as years,months: from 15/03/1954 to 01/06/2019 is 65 years and 2 months, which
    // gives 65,02.
    EXPECT_EQ(w->caso().EditEdad.textoEmpaquetado(), QStringLiteral("65,02"));
    EXPECT_GT(w->findChild<QListWidget*>(QStringLiteral("Historial"))->count(), 0);

    // The same case saved and computed without any window gives the same figures.
    const QString path = dir.filePath(QStringLiteral("ANA.BCO"));
    // dialogos.ficheros queues the answer to the next file dialog, here the name that Guardar como
    // asks for.
    dialogos.ficheros.push_back(path);
    ASSERT_TRUE(w->archivo().GuardarComoExecute());
    Supuesto leido;
    Estado estado;
    ASSERT_TRUE(AbrirSupuesto(leido, path, md->config(), QDate::currentDate()).leido);
    // The saved file is computed along the path used without a window. It is opened and prepared,
    // its bases are refreshed against the minimums, and the notice from that refresh is passed on
    // to the calculation together with the case's general minimum.
    PrepararSupuesto(leido, estado);
    Minimos minimos(*md->BD(), md->estimaciones);
    const QString aviso = RefrescarBasesDelCaso(leido, minimos);
    const Calculo c =
        CalcularSupuesto(leido, estado, *md->BD(), md->estimaciones, aviso, MinimoGeneralDelCaso(minimos, leido));
    EXPECT_EQ(MostrarResultado(c.resultado).LBaseReguladora.texto, base);
    EXPECT_EQ(MostrarResultado(c.resultado).LPensionFinal.texto, pension);

    // The report of the result tab goes to the PDF the user names.
    const QString pdf = dir.filePath(QStringLiteral("ANA.pdf"));
    dialogos.ficheros.push_back(pdf);
    auto* exportar = w->findChild<QAction*>(QStringLiteral("BotImpPDF"));
    ASSERT_TRUE(exportar->isEnabled());
    exportar->trigger();
    // The PDF export tells the file it wrote as its last message.
    EXPECT_EQ(dialogos.mensajes.last(), QStringLiteral("Generado el fichero: ") + pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(VentanaPrincipal, SaveResetReopenKeepsTheCase)
{
    auto w = abrirVentana();
    escribirCaso(*w);
    const QString path = dir.filePath(QStringLiteral("CASO.BCO"));
    dialogos.ficheros.push_back(path);
    // The new case has no file yet, so Guardar asks for one and takes the queued path.
    ASSERT_TRUE(w->archivo().GuardarExecute());
    const Supuesto guardado = w->caso();
    EXPECT_FALSE(guardado.Modificado);
    // The title carries the file name without its extension, and [*] is where Qt shows the unsaved
    // mark.
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("[CASO][*]")));

    // The saved case is replaced by an empty one, with no name and an empty first base.
    w->archivo().NuevoSupExecute();
    EXPECT_TRUE(w->caso().Nombre.isEmpty());
    EXPECT_TRUE(w->caso().Bases[0].texto().isEmpty());

    dialogos.ficheros.push_back(path);
    w->archivo().AbrirSupExecute();
    EXPECT_EQ(w->caso().Nombre, guardado.Nombre);
    EXPECT_EQ(w->caso().FNac.texto(), guardado.FNac.texto());
    EXPECT_EQ(w->caso().FHCau.texto(), guardado.FHCau.texto());
    EXPECT_EQ(w->caso().EditDiasCot.texto(), guardado.EditDiasCot.texto());
    EXPECT_EQ(w->caso().Bases, guardado.Bases);
    EXPECT_EQ(control<QLineEdit>(*w, "Nombre")->text(), guardado.Nombre);
    // Opening a file puts it first among the recent files kept by the registry.
    EXPECT_EQ(md->registro().ultimos[0], path);
}

TEST_F(VentanaPrincipal, ClosingAModifiedCaseAsksFirst)
{
    auto w = abrirVentana();
    escribir(*w, "Nombre", QStringLiteral("Pérez"));
    ASSERT_TRUE(w->caso().Modificado);

    // Each queued answer goes to the next question. Cancelar keeps the window open and the case as
    // typed.
    dialogos.respuestas.push_back(Dialogos::Respuesta::Cancelar);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->caso().Nombre, QStringLiteral("Pérez"));
    EXPECT_EQ(dialogos.preguntas.last(), QStringLiteral("¡El supuesto se ha modificado!. ¿Desea guardar los cambios?"));

    // Yes without a file asks for one; cancelling that keeps the window too.
    dialogos.respuestas.push_back(Dialogos::Respuesta::Si);
    EXPECT_FALSE(w->close());

    dialogos.respuestas.push_back(Dialogos::Respuesta::No);
    // No closes the window without saving.
    EXPECT_TRUE(w->close());
}

TEST_F(VentanaPrincipal, StartupWithAMissingCaseKeepsANewOne)
{
    const QString falta = dir.filePath(QStringLiteral("NOESTA.BCO"));
    auto w = abrirVentana(falta);
    // A missing file at startup is reported once, and the window keeps a new, unmodified case.
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("No es posible cargar el fichero: ") + falta});
    EXPECT_TRUE(w->caso().Nombre.isEmpty());
    EXPECT_FALSE(w->caso().Modificado);
}

TEST_F(VentanaPrincipal, TabRulesNeedBirthDateAndRetirement)
{
    auto w = abrirVentana();
    auto* pagina = w->findChild<QTabWidget*>(QStringLiteral("Pagina"));
    auto* fnac = control<QLineEdit>(*w, "FNac");
    fnac->setFocus();
    fnac->selectAll();
    // Deleting the birth date leaves it empty, which the tab rules refuse.
    QTest::keyClick(fnac, Qt::Key_Delete);
    auto* presta = control<QComboBox>(*w, "ComboPresta");
    presta->setFocus();
    // processEvents lets the window handle the birth date being left. The focus is set again in
    // case a message told at that point moved it.
    QCoreApplication::processEvents();
    presta->setFocus();  // away from the birth date, whatever leaving it said
    // Tab 3 is refused while the birth date is empty: the window stays on tab 0.
    w->irAPestana(3);
    EXPECT_EQ(pagina->currentIndex(), 0);
    EXPECT_EQ(dialogos.mensajes.last(), QStringLiteral("Debe indicar la fecha de nacimiento"));
    EXPECT_TRUE(fnac->hasFocus());  // the refusal puts the user on the input it names

    escribir(*w, "FNac", QStringLiteral("15031954"));
    // ComboPresta index 1 hides tab 1, and going back to index 0 shows it again.
    control<QComboBox>(*w, "ComboPresta")->setCurrentIndex(1);
    EXPECT_FALSE(pagina->isTabVisible(1));
    control<QComboBox>(*w, "ComboPresta")->setCurrentIndex(0);
    EXPECT_TRUE(pagina->isTabVisible(1));

    escribir(*w, "FNac", QStringLiteral("15031970"));
    // Born in 1970 with a causing event in 2019 makes the person under 60, so tab 1 is refused.
    w->irAPestana(1);
    EXPECT_EQ(pagina->currentIndex(), 0);
    EXPECT_EQ(dialogos.mensajes.last(), QStringLiteral("Tiene menos de 60 años"));
}

TEST_F(VentanaPrincipal, AmountInputsTakeTheDotAsDecimalComma)
{
    auto w = abrirVentana();
    w->irAPestana(1);
    pulsar(*w, "Mutualista");
    pulsar(*w, "REMar");
    // An amount input turns the dot into the decimal comma, so 0.25 becomes 0,25. The day count, a
    // whole number, simply drops the dot: 12.000 becomes 12000.
    escribir(*w, "EditCoefREM", QStringLiteral("0.25"));
    EXPECT_EQ(control<QLineEdit>(*w, "EditCoefREM")->text(), QStringLiteral("0,25"));
    w->irAPestana(0);
    escribir(*w, "EditDiasCot", QStringLiteral("12.000"));
    EXPECT_EQ(control<QLineEdit>(*w, "EditDiasCot")->text(), QStringLiteral("12000"));
}

// "Días cotizados" and its years and months hold counts: letters and a minus
// sign are refused with the field's message, whether typed or pasted, and the
// field keeps what it held.
TEST_F(VentanaPrincipal, ContributionInputsRefuseWhatIsNoCount)
{
    auto w = abrirVentana();
    escribir(*w, "FNac", QStringLiteral("15031954"));
    escribir(*w, "FHCau", QStringLiteral("01062019"));
    struct Caso {
        const char* campo;
        const char* teclas;
        const char* queda;
        const char* mensaje;  // nullptr: none
    };
    // Each row gives the field, the keys typed, the text the field keeps and the single message
    // expected. Only the refused key is dropped and the rest stays, so 12a34 keeps 1234.
    const Caso casos[] = {
        {"EditDiasCot", "13870", "13870", nullptr},
        {"EditDiasCot", "12a34", "1234", "Núm. de dias no válido"},
        {"EditDiasCot", "-500", "500", "Núm. de dias no válido"},
        {"EditAnysCotL40", "3x", "3", "Núm. de años no válido"},
        {"EditMesosCotL40", "-4", "4", "Núm. de meses no válido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.teclas);
        dialogos.mensajes.clear();
        auto* e = control<QLineEdit>(*w, c.campo);
        e->setFocus();
        e->selectAll();
        // Backspace after selectAll empties the field, so each case starts blank.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, QLatin1String(c.teclas));
        QCoreApplication::processEvents();  // the refusal is told once the key is done
        EXPECT_EQ(e->text(), QLatin1String(c.queda));
        EXPECT_EQ(dialogos.mensajes, c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    }
    // The kept texts reach the case: 3 years and 4 months.
    EXPECT_EQ(w->caso().EditAnysCotL40.texto(), QStringLiteral("3"));
    EXPECT_EQ(w->caso().EditMesosCotL40.texto(), QStringLiteral("4"));

    // A paste goes the same way.
    dialogos.mensajes.clear();
    auto* dias = control<QLineEdit>(*w, "EditDiasCot");
    QGuiApplication::clipboard()->setText(QStringLiteral("-500"));
    dias->setFocus();
    dias->selectAll();
    const QString antes = dias->text();
    // A paste is refused as a whole, unlike typing, where only the bad key is dropped: the field
    // and the case keep what they held.
    QTest::keyClick(dias, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(dias->text(), antes);
    EXPECT_EQ(w->caso().EditDiasCot.texto(), antes);
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("Núm. de dias no válido")});
}

// Every input the case's rules can refuse has its control here, where the
// refusal puts the focus.
TEST_F(VentanaPrincipal, EveryRefusedInputOfTheCaseHasItsControl)
{
    auto w = abrirVentana();
    // nombreDeControl gives the object name that a refusal of each field puts the focus on, and
    // each name must resolve to a widget of the window.
    for (Campo c : {Campo::FechaNacimiento, Campo::HechoCausante, Campo::Divisor, Campo::DiasCotizados,
                    Campo::AnyosCotizados, Campo::MesesCotizados, Campo::HijosCotizacion, Campo::DiasCotizadosPorHijos,
                    Campo::HijosComplemento, Campo::DiasServicioMilitar, Campo::CoeficienteMar, Campo::Cese,
                    Campo::TieneMasDe65, Campo::AnyosDemora, Campo::Rentas, Campo::DatosGenerales,
                    Campo::BasesCotizacion})
        EXPECT_NE(w->findChild<QWidget*>(nombreDeControl(c)), nullptr) << nombreDeControl(c).toStdString();
}

// A damaged file opens, its base shows as it stands, and the result tab refuses
// it by its month: no figure, and nothing to print.
TEST_F(VentanaPrincipal, ANegativeBaseOfAFileIsRefusedByItsMonth)
{
    // The fixture opens despite its negative base; the refusal comes only when the result is
    // computed.
    auto w = abrirVentana(QStringLiteral(QV_FIXTURES_DIR "/cases/rechazo_base_negativa.BCO"));
    ASSERT_EQ(w->caso().Nombre, QStringLiteral("José Pérez Núñez, Mª Ángeles"));
    w->irAPestana(3);
    // The message names the month, 02/2023, which is Bases[3] in this case, and the amount as
    // stored.
    EXPECT_TRUE(dialogos.mensajes.contains(QStringLiteral("Base errónea en el mes 02/2023: -5000,00")))
        << dialogos.mensajes.join(u'|').toStdString();
    EXPECT_TRUE(etiqueta(*w, "LBaseReguladora").isEmpty());
    EXPECT_TRUE(etiqueta(*w, "Lpension").isEmpty());
    // With no result, printing, the screen preview and PDF export stay disabled.
    for (const char* accion : {"BotImprimir", "BotPantalla", "BotImpPDF"})
        EXPECT_FALSE(control<QAction>(*w, accion)->isEnabled()) << accion;
    EXPECT_EQ(w->caso().Bases[3].texto(), QStringLiteral("-5000,00"));
}

TEST_F(VentanaPrincipal, HelpButtonsOpenTheirTopic)
{
    auto w = abrirVentana();
    w->irAPestana(2);
    // The help button opens FormAyuda as a separate top-level window, which is found by object
    // name among the visible ones.
    QTest::mouseClick(control<QToolButton>(*w, "BotAyuda"), Qt::LeftButton);
    QDialog* ventana = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("FormAyuda") && top->isVisible())
            ventana = qobject_cast<QDialog*>(top);
    ASSERT_NE(ventana, nullptr);
    auto* texto = ventana->findChild<QTextBrowser*>(QStringLiteral("TextoAyuda"));
    // On tab 2 the help opens the page on entering bases.
    EXPECT_TRUE(texto->source().toLocalFile().endsWith(QStringLiteral("ayuda/EntradaBases.html")));
    EXPECT_FALSE(texto->toPlainText().isEmpty());
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    ventana->close();
}

// From 2026 both regulatory bases are on the result tab, and a delayed
// retirement from 2022 lets the user take the delay as a lump sum (art. 210.2).
TEST_F(VentanaPrincipal, RetirementOf2026ShowsBothBasesAndTheDelayChoice)
{
    auto w = abrirVentana();
    escribir(*w, "FNac", QStringLiteral("15031958"));
    escribir(*w, "FHCau", QStringLiteral("01062026"));
    escribir(*w, "EditDiasCot", QStringLiteral("16000"));
    w->irAPestana(1);
    auto* rdemora = control<QComboBox>(*w, "RDemora");
    // isVisible holds only for a widget on the tab being shown, so the tab is changed before the
    // choices are checked.
    EXPECT_TRUE(rdemora->isVisible());
    EXPECT_TRUE(control<QCheckBox>(*w, "CKSubsidio208")->isVisible());
    EXPECT_TRUE(control<QCheckBox>(*w, "CKDT34_3")->isVisible());
    w->irAPestana(2);
    EXPECT_TRUE(control<QCheckBox>(*w, "CKLagunasDT41")->isVisible());
    control<QComboBox>(*w, "ComboMinReg")->setCurrentIndex(1);
    QTest::mouseClick(control<QToolButton>(*w, "BotTodoMin"), Qt::LeftButton);

    w->irAPestana(3);
    ASSERT_EQ(w->findChild<QTabWidget*>(QStringLiteral("Pagina"))->currentIndex(), 3)
        << dialogos.mensajes.join(u'|').toStdString();
    const QString nueva = etiqueta(*w, "LBaseNueva");
    const QString anterior = etiqueta(*w, "LBaseAnterior");
    EXPECT_TRUE(control<QLabel>(*w, "LBaseNueva")->isVisible());
    EXPECT_TRUE(control<QLabel>(*w, "LBaseAnterior")->isVisible());
    // Exactly one of the two bases is marked as applied: comparing the two contains() results
    // fails when both are marked or neither is.
    EXPECT_NE(nueva.contains(QStringLiteral("(aplicada)")), anterior.contains(QStringLiteral("(aplicada)")))
        << nueva.toStdString() << " / " << anterior.toStdString();
    EXPECT_FALSE(control<QLabel>(*w, "LTantoAlzado")->isVisible());
    const QString conPorcentaje = etiqueta(*w, "LPensionFinal");

    w->irAPestana(1);
    // Index 1 takes the delay as a lump sum; its label appears and the final pension changes.
    rdemora->setCurrentIndex(1);
    w->irAPestana(3);
    EXPECT_EQ(w->caso().RDemora, 1);
    EXPECT_TRUE(control<QLabel>(*w, "LTantoAlzado")->isVisible());
    EXPECT_FALSE(etiqueta(*w, "LTantoAlzado").isEmpty());
    EXPECT_NE(etiqueta(*w, "LPensionFinal"), conPorcentaje);

    // An older retirement has none of these choices.
    w->irAPestana(0);
    escribir(*w, "FNac", QStringLiteral("15031954"));
    escribir(*w, "FHCau", QStringLiteral("01062019"));
    w->irAPestana(1);
    // Going back to a 2019 causing event hides these choices again.
    EXPECT_FALSE(rdemora->isVisible());
    EXPECT_FALSE(control<QCheckBox>(*w, "CKSubsidio208")->isVisible());
    EXPECT_FALSE(control<QCheckBox>(*w, "CKDT34_3")->isVisible());
}

// Art. 210.3 from 2026: a voluntary early pension over the maximum is reduced on
// it by the whole art. 208.2 coefficient, and the result tab tells the reading
// of DT 34ª.1 beside it; ticking DT 34ª.3 applies the rules of 2021.
TEST_F(VentanaPrincipal, TheDisputedReadingOfDT34OnTheResultTab)
{
    auto w = abrirVentana(QStringLiteral(QV_FIXTURES_DIR "/cases/e2e_l27_2026_voluntaria.BCO"));
    w->irAPestana(3);
    ASSERT_EQ(w->findChild<QTabWidget*>(QStringLiteral("Pagina"))->currentIndex(), 3)
        << dialogos.mensajes.join(u'|').toStdString();
    EXPECT_TRUE(control<QLabel>(*w, "LCriterioDT34")->isVisible());
    // The figure of the disputed reading, 3.292,41, is shown next to the pension of 3.183,22.
    EXPECT_EQ(etiqueta(*w, "LCriterioDT34"), QStringLiteral("DT 34ª.1: 3.292,41 €, criterio discutido"));
    EXPECT_EQ(etiqueta(*w, "Lpension"), QStringLiteral("3.183,22"));

    w->irAPestana(1);
    pulsar(*w, "CKDT34_3");
    EXPECT_TRUE(w->caso().CKDT34_3);
    w->irAPestana(3);
    EXPECT_FALSE(control<QLabel>(*w, "LCriterioDT34")->isVisible());
    // Ticking DT 34ª.3 hides the criterion label, and the pension becomes the figure the label
    // named.
    EXPECT_EQ(etiqueta(*w, "Lpension"), QStringLiteral("3.292,41"));
    // A No is queued for any question about saving the modified case that comes up when the window
    // goes away at the end of the test.
    dialogos.respuestas = {Dialogos::Respuesta::No};
}

// A file is read as the window allows it: the long-career exception (DT 8ª.3)
// with a voluntary cessation becomes involuntary, told, and the case is marked
// modified; its 300 months, fewer than the 304 of its date, are computed as
// stored, the result says so and the grid offers to extend them.
TEST_F(VentanaPrincipal, AFileIsReadAsTheWindowWouldAllowIt)
{
    Supuesto caso;
    ASSERT_TRUE(AbrirSupuesto(caso, QStringLiteral(QV_FIXTURES_DIR "/cases/e2e_l27_2026_ordinaria.BCO"), md->config(),
                              QDate::currentDate()).leido);
    caso.CKExcep162 = true;
    caso.Cese = 0;
    caso.NumMeses = 300;
    const QString path = dir.filePath(QStringLiteral("IMPOSIBLE.BCO"));
    ASSERT_FALSE(Grabar(caso, path, QDate::currentDate()));

    auto w = abrirVentana(path);
    // Opening the file applies the window's rules: Cese becomes 1, involuntary, and the change is
    // reported in one message.
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral(
                                     "Opciones cambiadas al abrir el supuesto, como las cambia la pantalla:\n"
                                     "El cese no puede ser voluntario con la excepción DT 8 pto.3 LGSS: se ha puesto involuntario")});
    EXPECT_EQ(w->caso().Cese, 1);
    EXPECT_TRUE(w->caso().Modificado);
    EXPECT_EQ(w->caso().NumMeses, 300);

    const QString corto = QStringLiteral(
        "Periodo de 300 meses, más corto que el de 304 meses que corresponde al hecho causante: se calcula con el guardado");
    w->irAPestana(3);
    // The period is not extended when the file is read; the result tab computes with the 300
    // stored months and says so.
    EXPECT_TRUE(dialogos.mensajes.last().contains(corto)) << dialogos.mensajes.join(u'|').toStdString();
    w->irAPestana(2);
    auto* ampliar = w->findChild<QPushButton*>(QStringLiteral("BotAmpliarPeriodo"));
    ASSERT_NE(ampliar, nullptr);
    EXPECT_TRUE(ampliar->isVisible());
    EXPECT_EQ(ampliar->text(), QStringLiteral("Ampliar el periodo a 304 meses"));
    // The button on the grid extends the period to 304 months and then hides; the next result
    // gives no such message.
    QTest::mouseClick(ampliar, Qt::LeftButton);
    EXPECT_EQ(w->caso().NumMeses, 304);
    EXPECT_FALSE(ampliar->isVisible());
    dialogos.mensajes.clear();
    w->irAPestana(3);
    EXPECT_FALSE(dialogos.mensajes.join(u'|').contains(corto));
    dialogos.respuestas = {Dialogos::Respuesta::No};
}

// Each menu item of the side screens opens its own window.
TEST_F(VentanaPrincipal, MenusOpenTheirWindows)
{
    auto w = abrirVentana();
    const std::pair<const char*, const char*> casos[] = {
        {"IPC ", "Fichero de IPC,s    (Base 2021)"},
        {"Mínimos", "Fichero mínimos, tope, y otros"},
        {"Pensiones", "Pensiones mínimas"},
        {"% futuros", "% futuros estimados"},
        {"Con&figuración", "Configuración   (para los supuestos nuevos)"},
        {"Estudio variación Base Reguladora según IPC (mes 25)", "Estudio variación Base Reguladora según IPC (mes 25)"},
        {"Carencia Jubilación", "Cálculo carencia/porcentaje  JUBILACIÓN / SOVI"},
        {"Carencia Incapacidad", "Cálculo carencia Incapacidad Total/Absoluta"},
        {"Acerca de...", "Acerca de ..."},
    };
    QList<QAction*> acciones;
    // Every action of every menu is gathered, and each item is found by its exact text, with its
    // ampersand and trailing space.
    for (QMenu* m : w->findChildren<QMenu*>())
        acciones << m->actions();
    for (const auto& [item, titulo] : casos) {
        QAction* accion = nullptr;
        for (QAction* a : acciones)
            if (a->text() == QString::fromUtf8(item))
                accion = a;
        ASSERT_NE(accion, nullptr) << item;
        EXPECT_TRUE(accion->isEnabled()) << item;
        QString abierta;
        // trigger() does not return while the window it opens runs modally, so the zero timer
        // queued first is what records the window's title and closes it. If no window opens,
        // abierta stays empty.
        QTimer::singleShot(0, [&abierta] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                abierta = modal->windowTitle();
                modal->close();
            }
        });
        accion->trigger();
        EXPECT_EQ(abierta, QString::fromUtf8(titulo)) << item;
    }
}

// The keys a desktop program is expected to have; cutting text never closes it.
TEST_F(VentanaPrincipal, StandardKeysAndTheUnsavedMarkOfTheTitle)
{
    auto w = abrirVentana();
    const std::pair<const char*, QKeySequence> teclas[] = {
        {"MNuevo", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"MAbrir", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"MGuardar", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"MGuardarComo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"MCerrar", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"BotImprimir", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"BotBuscar", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"MDeshacer", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"MAyudaPantalla", QKeySequence(Qt::Key_F1)},
    };
    // Each action's main shortcut is compared. MRehacer only has to have Ctrl+Y among its
    // shortcuts.
    for (const auto& [nombre, tecla] : teclas)
        EXPECT_EQ(control<QAction>(*w, nombre)->shortcut(), tecla) << nombre;
    EXPECT_TRUE(control<QAction>(*w, "MRehacer")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_FALSE(w->isWindowModified());
    // The title of a new case says Nuevo and shows no unsaved mark.
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("[Nuevo][*]")));

    escribir(*w, "Nombre", QStringLiteral("Ana Ruiz"));
    EXPECT_TRUE(w->isWindowModified());
    auto* nombre = control<QLineEdit>(*w, "Nombre");
    nombre->setFocus();
    nombre->selectAll();
    // Ctrl+X in the name cuts the text to the clipboard and leaves the window open; Ctrl+V then
    // pastes it back into the case.
    QTest::keyClick(nombre, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(nombre->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Ana Ruiz"));
    QTest::keyClick(nombre, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->caso().Nombre, QStringLiteral("Ana Ruiz"));

    // Ctrl+S saves; a name typed without extension gets ".BCO".
    escribir(*w, "FNac", QStringLiteral("15031954"));
    // The queued name ruiz has no extension; saving writes ruiz.BCO, and the title then shows
    // ruiz.
    dialogos.ficheros.push_back(dir.filePath(QStringLiteral("ruiz")));
    QTest::keyClick(nombre, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("ruiz.BCO")))) << dialogos.mensajes.join(u'|').toStdString();
    EXPECT_EQ(w->caso().NombreFichero, QStringLiteral("ruiz.BCO"));
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("[ruiz][*]")));

    // F1 opens the page of what is shown.
    w->irAPestana(2);
    // F1 on the window opens the help for the tab shown, here the bases page.
    QTest::keyClick(w.get(), Qt::Key_F1);
    QDialog* ayuda = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("FormAyuda") && top->isVisible())
            ayuda = qobject_cast<QDialog*>(top);
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->findChild<QTextBrowser*>()->source().toLocalFile().endsWith(QStringLiteral("EntradaBases.html")));
    ayuda->close();

    // The help window took the activation, so the main window is made active again for Ctrl+Q to
    // reach it. With the case saved, it closes without asking.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_FALSE(w->isWindowModified()) << dialogos.preguntas.join(u'|').toStdString();
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
}

// Every change of the grid is one step of one undo stack: the tools, a paste,
// typing into a cell.
TEST_F(VentanaPrincipal, EveryGridChangeCanBeUndoneAndRedone)
{
    auto w = abrirVentana();
    escribirCaso(*w);
    auto* rejilla = control<QWidget>(*w, "Tabla");
    auto* deshacer = control<QAction>(*w, "MDeshacer");
    auto* rehacer = control<QAction>(*w, "MRehacer");
    // Returns a copy of the case's bases, which is compared before and after each step.
    const auto bases = [&w] { return w->caso().Bases; };
    struct Paso {
        const char* nombre;
        std::function<void()> hacer;
    };
    // A typed base for "Resto =" to copy: a step of its own.
    QTest::keyClicks(rejilla, QStringLiteral("2500"));
    // Steps that ask for confirmation get a queued Si. Each step must change the bases; undo must
    // bring back the earlier bases and redo the later ones.
    const Paso pasos[] = {
        {"Resto =", [&] { QTest::mouseClick(control<QToolButton>(*w, "BotResto"), Qt::LeftButton); }},
        {"Borrar resto", [&] {
             dialogos.respuestas.push_back(Dialogos::Respuesta::Si);
             QTest::mouseClick(control<QToolButton>(*w, "BotBorResto"), Qt::LeftButton);
         }},
        {"Lagunas", [&] {
             dialogos.respuestas.push_back(Dialogos::Respuesta::Si);
             QTest::mouseClick(control<QToolButton>(*w, "BotLagunas"), Qt::LeftButton);
         }},
        {"Ctrl+V", [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("1.111,11\n1.222,22\n"));
             QTest::keyClick(rejilla, Qt::Key_V, Qt::ControlModifier);
         }},
        {"typing", [&] {
             QTest::keyClicks(rejilla, QStringLiteral("1234"));
             QTest::keyClick(rejilla, Qt::Key_Return);
         }},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        w->tabla().LlenarTablaBases();
        const auto antes = bases();
        p.hacer();
        w->tabla().LlenarTablaBases();
        const auto despues = bases();
        ASSERT_NE(antes, despues);
        ASSERT_TRUE(deshacer->isEnabled());
        deshacer->trigger();
        w->tabla().LlenarTablaBases();
        EXPECT_EQ(bases(), antes);
        rehacer->trigger();
        w->tabla().LlenarTablaBases();
        EXPECT_EQ(bases(), despues);
        // Undo and redo leave the case marked as modified.
        EXPECT_TRUE(w->isWindowModified());
    }
    // Another case starts a stack of its own.
    dialogos.respuestas.push_back(Dialogos::Respuesta::No);
    // No declines saving. The new case starts with an empty undo stack, so undo is disabled.
    w->archivo().NuevoSupExecute();
    EXPECT_FALSE(deshacer->isEnabled());
}

TEST_F(VentanaPrincipal, ThePasteOfTheGridPlacesDatedLinesOnTheirMonths)
{
    auto w = abrirVentana();
    escribir(*w, "FNac", QStringLiteral("15031954"));
    escribir(*w, "FHCau", QStringLiteral("01062019"));
    w->irAPestana(2);
    // The first line has no amount. The other two carry their month, one as 03/2019 and the other
    // as year then month, and each goes to that month.
    QGuiApplication::clipboard()->setText(QStringLiteral("Bases de cotización\n03/2019 1.500,00\n2018 12 1400\n"));
    QTest::keyClick(control<QWidget>(*w, "Tabla"), Qt::Key_V, Qt::ControlModifier);
    w->tabla().LlenarTablaBases();
    const Supuesto& c = w->caso();
    // Finds the base of a month key among months 1 to NumMeses of the period, trimmed of its
    // leading space. <fuera> marks a key the period does not hold.
    const auto base = [&c](const char* clave) {
        for (int k = 1; k <= c.NumMeses; ++k)
            if (c.AnyMesBase[std::size_t(k)].texto() == QLatin1String(clave))
                return c.Bases[std::size_t(k)].texto().trimmed();
        return QStringLiteral("<fuera>");
    };
    EXPECT_EQ(base("201903"), QStringLiteral("1500,00"));
    EXPECT_EQ(base("201812"), QStringLiteral("1400,00"));
    ASSERT_FALSE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(dialogos.mensajes.last(), QStringLiteral("Estas líneas no tienen una base y no se han pegado:\nBases de cotización"));
}

TEST_F(VentanaPrincipal, TheResultShowsItsTotalAndFeedsTheIncomeTaxBox)
{
    auto w = abrirVentana();
    escribirCaso(*w);
    w->irAPestana(3);
    auto* total = control<QLabel>(*w, "LPensionFinal");
    EXPECT_TRUE(total->isVisible());
    EXPECT_FALSE(total->text().isEmpty());
    EXPECT_EQ(total->text(), etiqueta(*w, "Lpension"));  // no complement
    // The final pension is also kept in the case as EPensionF.
    EXPECT_EQ(w->caso().EPensionF.texto(), total->text());

    // With a 10% rate, the final pension typed gives the withholding. 2.000,50 gives 200,05, and
    // 2000.5 gives the same because the dot is read as the decimal point. 123.456,78 gives
    // 12.345,678, rounded to 12.345,68.
    escribir(*w, "EIRPFPOR", QStringLiteral("10"));
    const std::pair<const char*, const char*> casos[] = {
        {"2.000,50", "200,05"}, {"2000.5", "200,05"}, {"123.456,78", "12.345,68"}};
    for (const auto& [tecleado, retencion] : casos) {
        escribir(*w, "EPensionF", QString::fromUtf8(tecleado));
        EXPECT_EQ(w->caso().EIRPF.texto(), QString::fromUtf8(retencion)) << tecleado << " " << w->caso().EPensionF.texto().toStdString();
    }
    // A typed amount stays when the result is computed again.
    w->irAPestana(2);
    w->irAPestana(3);
    // Leaving the tab and coming back computes the result again, but the typed amount is kept.
    EXPECT_EQ(w->caso().EPensionF.texto(), QStringLiteral("123.456,78"));
}

TEST_F(VentanaPrincipal, TheStartNoticeCanBeDismissedUntilTheNextVersion)
{
    // Queued before the start that shows the notice, the zero timer answers it: it marks the
    // notice as seen, sets the do-not-show box and presses Continuar. Any other modal window, or
    // none, leaves visto false.
    auto responderAviso = [](bool ocultar, bool* visto) {
        QTimer::singleShot(0, [ocultar, visto] {
            QWidget* aviso = QApplication::activeModalWidget();
            if (!aviso || aviso->objectName() != QLatin1String("FormAvisoInicial"))
                return;
            *visto = true;
            aviso->findChild<QCheckBox*>(QStringLiteral("CKNoVolverAMostrar"))->setChecked(ocultar);
            aviso->findChild<QPushButton*>(QStringLiteral("BotContinuar"))->click();
        });
    };
    const struct {
        bool ocultar;
        bool visto;
    } arranques[] = {{false, true}, {true, true}, {false, false}};
    for (const auto& a : arranques) {
        bool visto = false;
        responderAviso(a.ocultar, &visto);
        TFormPrincipal w(*md, dialogos);
        w.show();
        EXPECT_TRUE(w.arrancar(true));
        EXPECT_EQ(visto, a.visto);
        QApplication::processEvents();
    }
    // The registry stores the version at which the notice was hidden.
    EXPECT_EQ(md->registro().AvisoInicialOculto(), kVersionPrograma);
    // A program update shows it again.
    md->registro().OcultarAvisoInicial(QStringLiteral("7.0.0"));
    bool visto = false;
    responderAviso(false, &visto);
    TFormPrincipal w(*md, dialogos);
    w.show();
    EXPECT_TRUE(w.arrancar(true));
    EXPECT_TRUE(visto);
}

TEST_F(VentanaPrincipal, TheCalculatorIsLookedForAndAFailureIsTold)
{
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    // PATH points at an empty folder, so no calculator can be found, and the configured calculator
    // is a Windows path; the action reports the failure.
    qputenv("PATH", bin.path().toLocal8Bit());
    md->config().Sub_Calcu = QStringLiteral("C:\\Cifrano\\Cifrano.exe");
    auto w = abrirVentana();
    control<QAction>(*w, "BotCalcu")->trigger();
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("       No es posible ejecutar la calculadora\r\n"
                                                            "especifique la ruta en la pantalla de configuración")});

    // Off Windows the desktop's calculator serves, the configured one first.
    auto programa = [&bin](const char* nombre) {
        const QString p = bin.filePath(QLatin1String(nombre));
        qvtest::writeFile(p, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(p, QFile::ReadOwner | QFile::ExeOwner);
        return p;
    };
    const QString galculator = programa("galculator");
    // With galculator the only program on PATH, it is returned even though a configured path is
    // given.
    EXPECT_EQ(ProgramaCalculadora(md->config().Sub_Calcu), galculator);
    const QString kcalc = programa("kcalc");
    // With kcalc also present, an empty configuration gets kcalc, so kcalc is looked for before
    // galculator.
    EXPECT_EQ(ProgramaCalculadora(QString()), kcalc);
    const QString propia = programa("mi-calculadora");
    // A configured program that exists comes first, whether given as a full path or as a bare name
    // found on PATH.
    EXPECT_EQ(ProgramaCalculadora(propia), propia);
    EXPECT_EQ(ProgramaCalculadora(QStringLiteral("mi-calculadora")), propia);
    // PATH is restored for the tests that follow.
    qputenv("PATH", path);
}

TEST_F(VentanaPrincipal, F1InAWindowOpensItsOwnPage)
{
    auto w = abrirVentana();
    QString pagina;
    // The zero timer runs inside the modal window that the menu action opens. F1 goes to the
    // widget that has focus there; the help page is then read, and both windows are closed.
    QTimer::singleShot(0, [&pagina] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("FormAyuda") && top->isVisible()) {
                pagina = top->findChild<QTextBrowser*>()->source().fileName();
                top->close();
            }
        modal->close();
    });
    for (QMenu* m : w->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->text() == QStringLiteral("Carencia Jubilación"))
                a->trigger();
    // The carencia window opens the utilities page.
    EXPECT_EQ(pagina, QStringLiteral("Utilidades.html"));
}

TEST_F(VentanaPrincipal, FitsA1024By768Screen)
{
    auto w = abrirVentana();
    // Room left for the window's frame and a desktop panel.
    const QSize minimo = w->minimumSizeHint();
    std::string pestanas;
    auto* pagina = control<QTabWidget>(*w, "Pagina");
    for (int i = 0; i < pagina->count(); ++i)
        pestanas += std::to_string(pagina->widget(i)->minimumSizeHint().width()) + "x"
            + std::to_string(pagina->widget(i)->minimumSizeHint().height()) + " ";
    EXPECT_LE(minimo.width(), 1000) << pestanas;
    EXPECT_LE(minimo.height(), 680) << pestanas;
}

TEST(TraduccionesQt, StandardDialogsSpeakSpanish)
{
    // Loading Qt's own translations makes the standard texts Spanish.
    ASSERT_TRUE(CargarTraduccionesQt(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    // Other tests find Qt's buttons by their English texts.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace

/*
 * Exercises the Incapacidad Total/Absoluta qualifying-period window through MCarenciaIncExecute,
 * using the same fixture pattern as the retirement window. That means a throwaway database and
 * settings file, a Supuesto with causing and birth dates, and recorded dialogs. Each handler is
 * queued with alAbrir before the execute call and closes the window, answering the exit question
 * when periods remain. The checks cover the days asked by age, the ten-year specific window, the
 * assimilated period added by CheckAsim, the detail and regime windows, the causing-date check
 * against Law 40/2007, and refusal without a birth date.
 */
#include "ui/calculadoras.h"
#include "ui/formcarenciaincapacidad.h"
#include "ui/formverlistbona.h"
#include "ui/formverregim.h"

#include "app/modulodatos.h"
#include "support/dialogos_grabados.h"
#include "support/testing.h"
#include "ventana_modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace qv;
using qvtest::alAbrir;
using qvtest::hijo;
using qvtest::pulsar;

namespace {

// Legislation is left at the Supuesto default; with the 2012 causing date the window opens with
// CKL40 ticked.
class CarenciaInc : public ::testing::Test {
protected:
    // As in the retirement fixture, dir must be declared before settings for this initialiser.
    CarenciaInc() : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        paths.program = dir.path() + QLatin1Char('/');
        md = std::make_unique<ModuloDatos>(paths, settings, avisos, qvtest::makeDatabase(dir.path(), qvtest::minimalTables()));
        md->DataModuleCreate();
        caso.FHCau = FechaIndicada::leer(QStringLiteral("30/06/2012"));
        caso.FNac = FechaIndicada::leer(QStringLiteral("01/01/1980"));
    }

    static QString texto(QWidget& v, const char* nombre) { return hijo<QLabel>(v, nombre)->text(); }

    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<ModuloDatos> md;
    qvtest::DialogosGrabados dialogos;
    Supuesto caso;
};

}  // namespace

TEST_F(CarenciaInc, DaysAskedByAgeAndTheAssimilatedContribution)
{
    alAbrir<TFormUtils2>([this](TFormUtils2& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Cálculo carencia Incapacidad Total/Absoluta"));
        EXPECT_TRUE(hijo<QCheckBox>(v, "CKL40")->isChecked());
        // From 01/01/1980 to 30/06/2012 is 32 years, 5 months and 29 days; only whole months are
        // shown.
        EXPECT_EQ(texto(v, "LEdad"), QStringLiteral("Edad: 32 años 5 meses"));
        // For this age the window asks 1825 general days, 365 of them in the specific window.
        EXPECT_EQ(texto(v, "LGenDias"), QStringLiteral("1825"));
        EXPECT_EQ(texto(v, "LGenDiasEsp"), QStringLiteral("365"));

        hijo<QLineEdit>(v, "F1ini")->setText(QStringLiteral("01/01/2011"));
        hijo<QLineEdit>(v, "F1fin")->setText(QStringLiteral("30/06/2011"));
        pulsar(v, "BotSuma");
        // 01/01/2011 to 30/06/2011 is 31 + 28 + 31 + 30 + 31 + 30 = 181 days, to which the window
        // adds 29,753.
        EXPECT_EQ(texto(v, "LTotalInc"), QStringLiteral("210,8"));  // 181 + 29,753
        // The specific window is the ten years that end on the causing date.
        EXPECT_EQ(texto(v, "LVentanaEsp"), QStringLiteral("01/07/2002 a 30/06/2012"));

        // CheckAsim adds a second, assimilated row ending on the causing date and locks BotSuma
        // while it is there; a second press removes the row and clears FAsim.
        pulsar(v, "CheckAsim");
        EXPECT_EQ(hijo<QLineEdit>(v, "FAsim")->text(), QStringLiteral("30/06/2012"));
        EXPECT_EQ(hijo<QTableWidget>(v, "ListaPeriodos")->rowCount(), 2);
        EXPECT_FALSE(hijo<QPushButton>(v, "BotSuma")->isEnabled());
        EXPECT_EQ(texto(v, "LTotalInc"), QStringLiteral("636,9"));  // 547 days and their 89,9 extra

        pulsar(v, "CheckAsim");
        EXPECT_TRUE(hijo<QLineEdit>(v, "FAsim")->text().isEmpty());
        EXPECT_EQ(hijo<QTableWidget>(v, "ListaPeriodos")->rowCount(), 1);
        EXPECT_TRUE(hijo<QPushButton>(v, "BotSuma")->isEnabled());

        // The detail shows Carencia without the SOVI button, and its totals round 29,753 to 29,8.
        alAbrir<TFormVerListBona2>([](TFormVerListBona2& d) {
            EXPECT_EQ(hijo<QLabel>(d, "LTitulo")->text(), QStringLiteral("Periodos tomados para el cálculo de la: Carencia"));
            EXPECT_FALSE(hijo<QPushButton>(d, "BotSovi")->isVisibleTo(&d));
            EXPECT_EQ(hijo<QLabel>(d, "LTotales")->text(), QStringLiteral("Totales:   181,0   29,8"));
            pulsar(d, "BotCerrar");
        });
        pulsar(v, "BotDetalle");
        alAbrir<TFormVerRegim2>([](TFormVerRegim2& t) {
            EXPECT_EQ(hijo<QTableWidget>(t, "Cuadro")->item(kRegGeneral, 0)->text(), QStringLiteral("181,0"));
            pulsar(t, "BotCerrar");
        });
        pulsar(v, "BotCuadro");

        // A causing date before Law 40/2007 asks; "No" keeps the date there was.
        auto* fhcau = hijo<QLineEdit>(v, "FHCau");
        // Leaving FHCau with a date before Law 40/2007 is triggered by sending FocusOut directly;
        // the answer No brings back 30/06/2012 after the message.
        fhcau->setText(QStringLiteral("31/12/2007"));
        dialogos.respuestas = {Dialogos::Respuesta::No};
        QEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(fhcau, &salida);
        EXPECT_EQ(dialogos.preguntas, QStringList{"Quieres aplicar la legislación anterior a Ley 40/2007"});
        EXPECT_EQ(dialogos.mensajes.last(), QStringLiteral("No puede ser anterior a la entrada en vigor de la Ley 40/2007"));
        EXPECT_EQ(fhcau->text(), QStringLiteral("30/06/2012"));
        // Cleared so that the check after the window closes sees only the exit question.
        dialogos.preguntas.clear();

        // Law 40/2007 off: the earlier scale asks the same at 32.
        pulsar(v, "CKL40");
        EXPECT_FALSE(hijo<QCheckBox>(v, "CKL40")->isChecked());
        EXPECT_EQ(texto(v, "LGenDias"), QStringLiteral("1825"));

        // Si answers the exit question, which is asked because one period remains.
        dialogos.respuestas = {Dialogos::Respuesta::Si};
        pulsar(v, "BotCerrar");
    });
    MCarenciaIncExecute(*md, dialogos, caso, nullptr);
    EXPECT_EQ(dialogos.preguntas, QStringList{"Estos datos no se almacenan. ¿Seguro que quiere salir?"});
}

// A case of 2026: the qualifying period of art. 195.3.b with its fifth in the
// last ten years, and the verdict with what is missing.
TEST_F(CarenciaInc, ACaseOf2026AndTheFifthInTheLastTenYears)
{
    caso.FHCau = FechaIndicada::leer(QStringLiteral("15/06/2026"));
    caso.FNac = FechaIndicada::leer(QStringLiteral("15/06/1976"));
    alAbrir<TFormUtils2>([this](TFormUtils2& v) {
        EXPECT_TRUE(dialogos.mensajes.isEmpty());
        EXPECT_EQ(hijo<QLineEdit>(v, "FHCau")->text(), QStringLiteral("15/06/2026"));
        // Born 15/06/1976 with a causing date of 15/06/2026 makes exactly 50, for which the window
        // asks 2737 general days, 547 of them specific.
        EXPECT_EQ(texto(v, "LGenDias"), QStringLiteral("2737"));
        EXPECT_EQ(texto(v, "LGenDiasEsp"), QStringLiteral("547"));
        hijo<QLineEdit>(v, "F1ini")->setText(QStringLiteral("01/01/1996"));
        hijo<QLineEdit>(v, "F1fin")->setText(QStringLiteral("31/12/2010"));
        pulsar(v, "BotSuma");
        // The 1996–2010 period ends before 16/06/2016, so none of it falls in the window and all
        // 547 specific days are missing.
        EXPECT_EQ(texto(v, "LVentanaEsp"), QStringLiteral("16/06/2016 a 15/06/2026"));
        EXPECT_EQ(texto(v, "LVeredictoInc"),
                  QStringLiteral("NO CUMPLE: faltan 547,0 días de la específica (art. 195.3.b LGSS)"));
        dialogos.respuestas = {Dialogos::Respuesta::Si};
        pulsar(v, "BotCerrar");
    });
    MCarenciaIncExecute(*md, dialogos, caso, nullptr);
}

TEST_F(CarenciaInc, CalculatingWithoutBirthDateIsRefused)
{
    // A default FechaIndicada leaves the birth date empty.
    caso.FNac = FechaIndicada();
    alAbrir<TFormUtils2>([this](TFormUtils2& v) {
        // With Automatico off nothing is computed until BotTotal, which then refuses with the
        // message.
        hijo<QCheckBox>(v, "Automatico")->setChecked(false);
        pulsar(v, "BotTotal");
        EXPECT_EQ(dialogos.mensajes, QStringList{"Debe introducir la fecha de nacimiento"});
        // reject closes the window directly, without going through BotCerrar and its question.
        v.reject();
    });
    MCarenciaIncExecute(*md, dialogos, caso, nullptr);
}

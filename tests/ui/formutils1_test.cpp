/*
 * Drives the JUBILACIÓN/SOVI qualifying-period window through MCarenciaJubExecute and checks what
 * its labels, tables and child windows show. Each test queues a handler with alAbrir before the
 * execute call. The handler runs on the window once its modal loop starts, and it must close the
 * window for the call to return. The fixture builds a data module on a throwaway database and
 * settings file. It also fills a Supuesto whose causing date, birth date and legislation the
 * window reads on opening. Messages and questions go to DialogosGrabados, which records them and
 * answers each question from its queued respuestas.
 */
#include "ui/calculadoras.h"
#include "ui/formcarenciajubilacion.h"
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
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace qv;
using qvtest::alAbrir;
using qvtest::hijo;
using qvtest::pulsar;

namespace {

// Each test gets a fresh temporary folder, so the settings file, database and data module carry no
// state from one test to the next.
class CarenciaJub : public ::testing::Test {
protected:
    // settings is initialised from dir, which works only because dir is declared before it; with
    // the fields swapped, settings would be built from a dir not yet constructed.
    CarenciaJub() : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        paths.program = dir.path() + QLatin1Char('/');
        md = std::make_unique<ModuloDatos>(paths, settings, avisos, qvtest::makeDatabase(dir.path(), qvtest::minimalTables()));
        // The data module is created before any test body opens a window on it.
        md->DataModuleCreate();
        caso.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2015"));
        caso.FNac = FechaIndicada::leer(QStringLiteral("01/01/1950"));
        caso.legislacion = Legislacion::L27;
    }

    // Adds one period the way a user would: picks the regime, fills the start, end and coefficient
    // edits, then presses BotSuma. With "500" over the 365 days of 1990 the regime table shows
    // 182,5, half of them, so "1000" counts the days whole.
    template <class W>
    static void periodo(W& v, int regimen, const char* desde, const char* hasta, const char* coef = "1000")
    {
        auto* combo = hijo<QComboBox>(v, "ComboRegimen");
        combo->setCurrentIndex(regimen);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand for the window to react to the regime.
        emit combo->activated(regimen);
        hijo<QLineEdit>(v, "F1ini")->setText(QString::fromLatin1(desde));
        hijo<QLineEdit>(v, "F1fin")->setText(QString::fromLatin1(hasta));
        hijo<QLineEdit>(v, "Coef1")->setText(QString::fromLatin1(coef));
        pulsar(v, "BotSuma");
    }

    // Text of the QLabel with that object name, as the window shows it with comma decimals.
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

TEST_F(CarenciaJub, PeriodsGiveTheTotalsAndClosingAsks)
{
    alAbrir<TFormUtils1>([this](TFormUtils1& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Cálculo carencia/porcentaje  JUBILACIÓN / SOVI"));
        // A case of 2015 opens on its own date, under the law of that date.
        EXPECT_TRUE(dialogos.mensajes.isEmpty());
        EXPECT_EQ(hijo<QLineEdit>(v, "FHCau")->text(), QStringLiteral("15/03/2015"));
        EXPECT_TRUE(hijo<QCheckBox>(v, "CKL40")->isChecked());
        EXPECT_FALSE(hijo<QLineEdit>(v, "FNac")->isEnabled());
        EXPECT_EQ(texto(v, "LTotalCar"), QStringLiteral("0,0"));

        // 01/01/1980 to 31/12/1995 is 16 years with the leap days of 1980, 1984, 1988 and 1992: 16
        // × 365 + 4 = 5844 days.
        periodo(v, kRegGeneral, "01/01/1980", "31/12/1995");
        EXPECT_EQ(hijo<QTableWidget>(v, "ListaPeriodos")->rowCount(), 1);
        EXPECT_EQ(texto(v, "LNumPeriodos"), QStringLiteral("Núm. periodos: 1"));
        // After a period is added, the start edit is cleared for the next one.
        EXPECT_EQ(hijo<QLineEdit>(v, "F1ini")->text(), QString());
        EXPECT_EQ(texto(v, "LTotalCar"), QStringLiteral("5844,0"));
        EXPECT_EQ(texto(v, "LVeredicto"), QStringLiteral("SUFICIENTE"));  // 5475 asked from 2013
        // 16 years and 4 days: 12 months above 15 years at 0,21 (DT 9ª, 2015).
        EXPECT_EQ(texto(v, "LPorcentaje"), QStringLiteral("52,52"));

        // A refused period: its message, nothing added.
        periodo(v, kRegAutonomos, "01/01/1996", "31/12/1995");
        // An end before the start is refused with this message, and the list keeps its single row.
        EXPECT_EQ(dialogos.mensajes.last(), QStringLiteral("Fechas erróneas"));
        EXPECT_EQ(hijo<QTableWidget>(v, "ListaPeriodos")->rowCount(), 1);

        // Without automatic calculation the totals wait for "Calcular".
        hijo<QCheckBox>(v, "Automatico")->setChecked(false);
        EXPECT_TRUE(hijo<QPushButton>(v, "BotTotal")->isEnabled());
        periodo(v, kRegAutonomos, "01/01/1996", "31/12/1996");
        // The added row shows LNoActualizados and leaves the totals at 5844,0 until BotTotal
        // recomputes them.
        EXPECT_TRUE(hijo<QLabel>(v, "LNoActualizados")->isVisibleTo(&v));
        EXPECT_EQ(texto(v, "LTotalCar"), QStringLiteral("5844,0"));
        pulsar(v, "BotTotal");
        EXPECT_FALSE(hijo<QLabel>(v, "LNoActualizados")->isVisibleTo(&v));
        // 5844 plus the 366 days of the leap year 1996 gives 6210.
        EXPECT_EQ(texto(v, "LTotalCar"), QStringLiteral("6210,0"));

        // The detail of the SOVI list, a window of its own.
        alAbrir<TFormVerListBona>([](TFormVerListBona& d) {
            EXPECT_EQ(hijo<QLabel>(d, "LTitulo")->text(), QStringLiteral("Periodos tomados para el cálculo del: SOVI"));
            EXPECT_EQ(hijo<QTableWidget>(d, "Lista")->rowCount(), 0);
            pulsar(d, "BotPorcentaje");
            EXPECT_EQ(hijo<QTableWidget>(d, "Lista")->rowCount(), 2);
            EXPECT_FALSE(hijo<QLabel>(d, "LTotales")->isVisibleTo(&d));
            pulsar(d, "BotCerrar");
        });
        pulsar(v, "BotDetalleSovi");

        // The first answer keeps the window open.
        dialogos.respuestas = {Dialogos::Respuesta::No, Dialogos::Respuesta::Si};
        // The queued answers are taken in order: No leaves the window visible and Si lets it
        // close, so the same question is recorded twice.
        pulsar(v, "BotCerrar");
        EXPECT_TRUE(v.isVisible());
        pulsar(v, "BotCerrar");
        EXPECT_EQ(dialogos.preguntas,
                  QStringList(2, QStringLiteral("Estos datos no se almacenan. ¿Seguro que quiere salir?")));
    });
    // No parent is passed; this call returns only after the handler has closed the window.
    MCarenciaJubExecute(*md, dialogos, caso, nullptr);
}

TEST_F(CarenciaJub, FilterTableOfRegimesAndClearingEverything)
{
    caso.FHCau = FechaIndicada::leer(QStringLiteral("01/01/2000"));
    // An earlier causing date and legislation LA40 set the scene for the regime-table checks.
    caso.legislacion = Legislacion::LA40;
    alAbrir<TFormUtils1>([this](TFormUtils1& v) {
        EXPECT_TRUE(dialogos.mensajes.isEmpty());
        // X15 is ticked after the half-coefficient General period and cleared once the Autónomos
        // year is added.
        periodo(v, kRegGeneral, "01/01/1990", "31/12/1990", "500");
        EXPECT_TRUE(hijo<QCheckBox>(v, "X15")->isChecked());
        periodo(v, kRegAutonomos, "01/01/1991", "31/12/1991");
        EXPECT_FALSE(hijo<QCheckBox>(v, "X15")->isChecked());
        // The 182,5 days of General count here as 273,75, the figure in column 1 of the regime
        // table, plus the 365 of Autónomos.
        EXPECT_EQ(texto(v, "LDiasCar"), QStringLiteral("638,8"));  // 273,75 + 365

        // Ticking CKReg1 filters the list and the totals at once to the Autónomos row alone.
        hijo<QCheckBox>(v, "CKReg1")->setChecked(true);  // Autónomos only
        EXPECT_EQ(hijo<QTableWidget>(v, "ListaPeriodos")->rowCount(), 1);
        EXPECT_EQ(texto(v, "LDiasCar"), QStringLiteral("365,0"));

        alAbrir<TFormVerRegim>([](TFormVerRegim& t) {
            EXPECT_EQ(t.windowTitle(), QStringLiteral("Cotización separada por regímenes"));
            auto* cuadro = hijo<QTableWidget>(t, "Cuadro");
            // Rows are indexed by the regime constants; Hogar has no period, so its cell is empty.
            EXPECT_EQ(cuadro->item(kRegGeneral, 0)->text(), QStringLiteral("182,5"));
            EXPECT_EQ(cuadro->item(kRegGeneral, 1)->text(), QStringLiteral("273,8"));
            EXPECT_EQ(cuadro->item(kRegAutonomos, 2)->text(), QStringLiteral("60,0"));
            EXPECT_EQ(cuadro->item(kRegHogar, 0)->text(), QString());
            pulsar(t, "BotCerrar");
        });
        // After the regime table closes, CKReg1 is unticked and the total covers both periods
        // again.
        pulsar(v, "BotCuadro");
        EXPECT_FALSE(hijo<QCheckBox>(v, "CKReg1")->isChecked());
        EXPECT_EQ(texto(v, "LDiasCar"), QStringLiteral("638,8"));

        // Autónomos dragged to the top keeps no overlap here, but the list follows the drop.
        auto* prioridades = hijo<QListWidget>(v, "ListaPrior");
        // Moves the Autónomos item to the first row as a drop would; the short wait lets the
        // window react to the move before the calculator's priorities are read.
        prioridades->insertItem(0, prioridades->takeItem(kRegAutonomos));
        QTest::qWait(10);
        EXPECT_EQ(v.calculadora().prioridad(NombreRegimen(kRegAutonomos)), 0);
        EXPECT_EQ(v.calculadora().prioridad(NombreRegimen(kRegGeneral)), 1);

        // BotBorrarTodo empties the list and also restores the default order, with General first
        // again.
        pulsar(v, "BotBorrarTodo");
        EXPECT_EQ(v.calculadora().prioridad(NombreRegimen(kRegGeneral)), 0);
        EXPECT_EQ(hijo<QTableWidget>(v, "ListaPeriodos")->rowCount(), 0);
        EXPECT_EQ(texto(v, "LDiasCar"), QStringLiteral("0,0"));
        pulsar(v, "BotCerrar");  // no periods: no question
    });
    MCarenciaJubExecute(*md, dialogos, caso, nullptr);
    EXPECT_TRUE(dialogos.preguntas.isEmpty());
}

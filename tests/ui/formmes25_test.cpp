/*
 * Checks the window that studies how the regulatory base changes month by month through a year,
 * with its table, chart and year navigation. The fixture builds a case on the shipped tables with
 * 300 typed bases. MMes25Execute opens the window on it, and the lambda registered beforehand with
 * alAbrir drives the window until it closes. The figures are compared with CalculaResultado run on
 * a copy of the case, and the case itself must come out with its bases and IndiceAct unchanged.
 */
#include "ui/calculadoras.h"
#include "ui/formmes25.h"

#include "app/modulodatos.h"
#include "common/texts.h"
#include "engine/estado.h"
#include "engine/periodo.h"
#include "presentacion/resultadomostrado.h"
#include "support/dialogos_grabados.h"
#include "support/testing.h"
#include "ventana_modal.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace qv;
using qvtest::alAbrir;
using qvtest::hijo;
using qvtest::pulsar;

namespace {

// On the shipped tables, a case of 01/01/2022 with its 300 months typed.
class Mes25 : public ::testing::Test {
protected:
    Mes25() : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        paths.program = dir.path() + QLatin1Char('/');
        md = std::make_unique<ModuloDatos>(paths, settings, avisos, QStringLiteral(QV_SHIPPED_DB));
        md->DataModuleCreate();
        caso.legislacion = Legislacion::L27;
        caso.FNac = FechaIndicada::leer(QStringLiteral("01/01/1958"));
        caso.FHCau = FechaIndicada::leer(QStringLiteral("01/01/2022"));
        caso.UltMes = MesIndicado::leer(QStringLiteral("11/2021"));
        caso.DesdeAny = 2021;
        caso.NumMeses = 300;
        // The divisor is given as text for the 300 months of the period that NumMeses sets.
        caso.Divisor = NumeroIndicado::leer(textoDivisor(300, 0));
        ClavesDelPeriodo(caso);
        caso.TipoBase.fill(TipoBaseMes());
        for (int k = 1; k <= 300; ++k) {
            // Each month's base rises by 2: k = 1 gives 1502.00 and k = 300 gives 2100.00, written
            // with ###0.00 so that no thousands separator is typed.
            caso.Bases[k] = NumeroIndicado::leer(formatNumber(1500.0 + 2 * k, u"###0.00"));
            caso.MonedaBase[k] = MonedaMes::euros();
        }
    }

    static QTableWidget* tabla(TFormMes25& v) { return hijo<QTableWidget>(v, "Tabla"); }

    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<ModuloDatos> md;
    qvtest::DialogosGrabados dialogos;
    Supuesto caso;
};

}  // namespace

TEST_F(Mes25, YearOfTheCaseWithItsChartAndTheOtherViews)
{
    // CalculaResultado takes the case by non-const reference, so it runs on a copy. antes keeps
    // the case as given, to check afterwards that the window changed neither its bases nor
    // IndiceAct.
    Supuesto copia = caso;
    const ResultadoCalculo r = CalculaResultado(copia, Estado{}, *md->BD(), md->estimaciones);
    const Supuesto antes = caso;

    alAbrir<TFormMes25>([&](TFormMes25& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Estudio variación Base Reguladora según IPC (mes 25)"));
        // With bases typed, the window opens on "Bases propias" and on the year of the causing
        // event, 2022.
        EXPECT_EQ(hijo<QComboBox>(v, "ComboMinReg")->currentText(), QStringLiteral("Bases propias"));
        EXPECT_EQ(hijo<QLabel>(v, "LAnyo")->text(), QStringLiteral("2022"));
        EXPECT_EQ(hijo<QLabel>(v, "LUltimoMes")->text(), QStringLiteral("noviembre - 2021"));
        EXPECT_EQ(hijo<QLabel>(v, "LNumMeses")->text(), QStringLiteral("300"));
        // There is one row per month of the year, starting with Ene.
        EXPECT_EQ(tabla(v)->rowCount(), 12);
        EXPECT_EQ(tabla(v)->columnCount(), 5);
        EXPECT_EQ(tabla(v)->item(0, 0)->text(), QStringLiteral("Ene"));
        EXPECT_EQ(tabla(v)->item(0, 1)->text(), MostrarResultado(r).LBaseReguladora.texto);  // the main result of the case
        QChart* grafico = hijo<QChartView>(v, "Grafico")->chart();
        EXPECT_EQ(grafico->title(), QStringLiteral("Bases propias  año: 2022"));
        EXPECT_EQ(grafico->series().size(), 1);

        // The case's own bases reach three years after the causing event.
        for (const char* anyo : {"2023", "2024", "2025"}) {
            pulsar(v, "BotSiguiente");
            EXPECT_EQ(hijo<QLabel>(v, "LAnyo")->text(), QString::fromLatin1(anyo));
        }
        // A fourth step past 2025 is refused with a message, and the year stays.
        pulsar(v, "BotSiguiente");
        EXPECT_EQ(dialogos.mensajes, QStringList{"Con las bases propias no puede avanzarse en más de 3 años del H.C."});
        EXPECT_EQ(hijo<QLabel>(v, "LAnyo")->text(), QStringLiteral("2025"));

        auto* combo = hijo<QComboBox>(v, "ComboMinReg");
        // setCurrentIndex does not emit activated, which a combo box emits only on user
        // interaction, so the test emits it to run the window's handler.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        EXPECT_EQ(hijo<QChartView>(v, "Grafico")->chart()->title(), QStringLiteral("Tope Máx.  año: 2025"));

        // 2026: both rules of RDL 2/2023, each month naming the one applied and
        // the chart drawing both.
        pulsar(v, "BotSiguiente");
        // With Tope Máx. chosen the year can go past 2025. In 2026 the period grows to 304 months,
        // and a Regla column names the rule applied in each month.
        EXPECT_EQ(hijo<QLabel>(v, "LNumMeses")->text(), QStringLiteral("304"));
        EXPECT_EQ(tabla(v)->columnCount(), 6);
        EXPECT_EQ(tabla(v)->horizontalHeaderItem(2)->text(), QStringLiteral("Regla"));
        const QString regla = tabla(v)->item(0, 2)->text();
        EXPECT_TRUE(regla == QStringLiteral("art. 209.1") || regla == QStringLiteral("DT 4ª.7")) << regla.toStdString();
        grafico = hijo<QChartView>(v, "Grafico")->chart();
        ASSERT_EQ(grafico->series().size(), 2);
        EXPECT_EQ(grafico->series()[1]->name(), QStringLiteral("DT 4ª.7"));

        // The average view cuts the table to three columns.
        pulsar(v, "BotPromedio");
        EXPECT_EQ(tabla(v)->columnCount(), 3);
        EXPECT_EQ(tabla(v)->horizontalHeaderItem(1)->text(), QStringLiteral("Prom.IPC"));
        pulsar(v, "BotCerrar");
    });
    MMes25Execute(*md, dialogos, caso, nullptr);
    // Closing the study leaves the case's bases and IndiceAct as they were.
    EXPECT_EQ(caso.Bases, antes.Bases);
    EXPECT_EQ(caso.IndiceAct, antes.IndiceAct);
}

TEST_F(Mes25, ChoosingOwnBasesWithoutThemWarns)
{
    // With every base emptied, the window opens on Tope Máx. instead of the case's own bases.
    for (int k = 1; k <= 300; ++k)
        caso.Bases[k] = {};
    alAbrir<TFormMes25>([this](TFormMes25& v) {
        auto* combo = hijo<QComboBox>(v, "ComboMinReg");
        EXPECT_EQ(combo->currentText(), QStringLiteral("Tope Máx."));
        // Choosing own bases anyway gives a single warning, and the table shows 0,00.
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        EXPECT_EQ(dialogos.mensajes, QStringList{"Parece que no se han introducido bases de cotización"});
        EXPECT_EQ(tabla(v)->item(0, 1)->text(), QStringLiteral("0,00"));
        // accept() closes the window, which ends MMes25Execute.
        v.accept();
    });
    MMes25Execute(*md, dialogos, caso, nullptr);
}

/*
 * Checks the Gran Invalidez complement window through ComplementoGranInvalidez, which opens it
 * over a ResultadoCalculo and returns a last base the user confirms, or nothing. The lambda given
 * to alAbrir is set up before that call and drives the window while it is open, typing into the
 * last-base edit, pressing its buttons and reading its labels. The call's optional result is
 * checked once the window has closed. The fixture gives the result fixed pensions and bases, so
 * every figure shown can be predicted.
 */
#include "ui/calculadoras.h"
#include "ui/formcalculogi.h"

#include "app/modulodatos.h"
#include "support/dialogos_grabados.h"
#include "support/testing.h"
#include "ventana_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qv;
using qvtest::alAbrir;
using qvtest::hijo;
using qvtest::pulsar;

namespace {

class GranInvalidez : public ::testing::Test {
protected:
    GranInvalidez() : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        paths.program = dir.path() + QLatin1Char('/');
        // The data module runs on a minimal database generated in the temporary folder, which is
        // also the program folder.
        md = std::make_unique<ModuloDatos>(paths, settings, avisos, qvtest::makeDatabase(dir.path(), qvtest::minimalTables()));
        md->DataModuleCreate();
        // Minimum base 1000, last base 2000 taken from the bases.
        resultado.inv55.pension.valor = 600;
        resultado.inv75.pension.valor = 900;
        resultado.inv100.pension.valor = 2000;
        resultado.baseMinima = 1000;
        resultado.baseGranInvalidez = 2000;
    }

    // Reads a label of the open window by object name.
    static QString texto(TFormCalculoGI& v, const char* nombre) { return hijo<QLabel>(v, nombre)->text(); }

    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<ModuloDatos> md;
    qvtest::DialogosGrabados dialogos;
    ResultadoCalculo resultado;
};

}  // namespace

TEST_F(GranInvalidez, ComplementOfEachDegreeAndAnotherLastBaseConfirmed)
{
    alAbrir<TFormCalculoGI>([this](TFormCalculoGI& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Cálculo complemento Gran Invalidez"));
        EXPECT_EQ(texto(v, "LUltBase"), QStringLiteral("2.000,00"));
        EXPECT_EQ(texto(v, "LParteMinima"), QStringLiteral("450,00"));
        EXPECT_EQ(texto(v, "LParteBase"), QStringLiteral("600,00"));
        EXPECT_EQ(texto(v, "LComun"), QStringLiteral("1.050,00"));
        // All three degrees show the same complement, 450 + 600.
        for (const char* grado : {"LComp55", "LComp75", "LComp100"})
            EXPECT_EQ(texto(v, grado), QStringLiteral("1.050,00")) << grado;
        // Apply and Confirm start disabled, as nothing has been typed yet.
        EXPECT_FALSE(hijo<QPushButton>(v, "BotAplicar")->isEnabled());
        EXPECT_FALSE(hijo<QPushButton>(v, "BotConfirmar")->isEnabled());

        // Not a number: emptied on leaving, with its message.
        auto* edit = hijo<QLineEdit>(v, "EUltBase");
        edit->setFocus();
        // Typing enables Apply before the text is known to be a number; the number is checked on
        // leaving the edit.
        QTest::keyClicks(edit, QStringLiteral("12a"));
        EXPECT_TRUE(hijo<QPushButton>(v, "BotAplicar")->isEnabled());
        // A FocusOut event sent straight to the edit runs the check made on leaving it, without
        // moving the focus.
        QEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(edit, &salida);
        EXPECT_EQ(dialogos.mensajes, QStringList{"Importe no válido"});
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_FALSE(hijo<QPushButton>(v, "BotAplicar")->isEnabled());

        // "." types ",", Enter applies, and 0 leaves no manual base.
        QTest::keyClicks(edit, QStringLiteral("1.5"));
        EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
        edit->setText(QStringLiteral("0"));
        // Return applies the typed base: 0 gives no base part at all, and the complement of the
        // 100 degree drops to 900.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(texto(v, "LParteBase"), QStringLiteral("0,00"));
        EXPECT_EQ(texto(v, "LComp100"), QStringLiteral("900,00"));  // 45 % of the absolute pension
        EXPECT_TRUE(hijo<QPushButton>(v, "BotConfirmar")->isEnabled());
        pulsar(v, "BotConfirmar");
    });
    // Confirming 0 returns 0 itself, not nothing, so an explicit zero base is told apart from a
    // cancelled window.
    EXPECT_EQ(ComplementoGranInvalidez(*md, dialogos, resultado, 0, nullptr), std::optional<double>(0));
}

TEST_F(GranInvalidez, CancelKeepsTheCaseBaseAndTheSameBaseReturnsNothing)
{
    alAbrir<TFormCalculoGI>([](TFormCalculoGI& v) {
        // A non-zero last base passed to the call is shown instead of the result's own 2000.
        EXPECT_EQ(hijo<QLabel>(v, "LUltBase")->text(), QStringLiteral("1.500,00"));  // the case's own
        hijo<QLineEdit>(v, "EUltBase")->setText(QStringLiteral("3000"));
        pulsar(v, "BotAplicar");
        // 3000 gives a base part of 900, 30% of it.
        EXPECT_EQ(hijo<QLabel>(v, "LParteBase")->text(), QStringLiteral("900,00"));
        pulsar(v, "BotCancelar");
    });
    // Cancel returns nothing even after Apply has changed the figures shown.
    EXPECT_EQ(ComplementoGranInvalidez(*md, dialogos, resultado, 1500, nullptr), std::nullopt);

    alAbrir<TFormCalculoGI>([](TFormCalculoGI& v) {
        // setText passes "2.000" unaltered. It reads as 2000, the base the window started with, so
        // confirming it returns nothing.
        hijo<QLineEdit>(v, "EUltBase")->setText(QStringLiteral("2.000"));
        pulsar(v, "BotAplicar");
        pulsar(v, "BotConfirmar");
    });
    EXPECT_EQ(ComplementoGranInvalidez(*md, dialogos, resultado, 0, nullptr), std::nullopt);
}

// What is no last base is refused on Apply, on Confirm and on leaving the edit:
// the window keeps the base it had.
TEST_F(GranInvalidez, ANegativeOrUnreadableLastBaseIsRefusedAndTheBaseKept)
{
    struct Caso {
        const char* texto;
        const char* boton;  // nullptr: the edit is left
    };
    // Each case either presses a button, forced enabled so that the refusal comes from the
    // button's own check, or leaves the edit. 9999999 and "1,2,3" are refused as well as the
    // negative amounts.
    const Caso casos[] = {{"-100", "BotAplicar"}, {"-100", "BotConfirmar"}, {"-5", nullptr},
                          {"9999999", "BotAplicar"}, {"1,2,3", "BotAplicar"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + (c.boton ? c.boton : "leave"));
        dialogos.mensajes.clear();
        alAbrir<TFormCalculoGI>([this, &c](TFormCalculoGI& v) {
            auto* edit = hijo<QLineEdit>(v, "EUltBase");
            // For Confirm, a valid 3000 is applied first, so the base kept afterwards is 3000
            // rather than the starting 2000.
            const bool confirmar = c.boton && QLatin1String(c.boton) == QLatin1String("BotConfirmar");
            if (confirmar) {
                edit->setText(QStringLiteral("3000"));
                pulsar(v, "BotAplicar");
            }
            edit->setText(QString::fromLatin1(c.texto));
            if (c.boton) {
                hijo<QPushButton>(v, c.boton)->setEnabled(true);
                pulsar(v, c.boton);
            } else {
                QEvent salida(QEvent::FocusOut);
                QApplication::sendEvent(edit, &salida);
            }
            // Every refusal tells the same single message, empties the edit and keeps the window
            // open.
            EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("Importe no válido")});
            EXPECT_TRUE(edit->text().isEmpty());
            EXPECT_TRUE(v.isVisible());
            EXPECT_EQ(hijo<QLabel>(v, "LUltBase")->text(), confirmar ? QStringLiteral("3.000,00") : QStringLiteral("2.000,00"));
            pulsar(v, "BotCancelar");
        });
        // Cancelling after any refusal returns nothing.
        EXPECT_EQ(ComplementoGranInvalidez(*md, dialogos, resultado, 0, nullptr), std::nullopt);
    }
}

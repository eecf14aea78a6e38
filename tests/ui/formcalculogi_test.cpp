#include "ui/calculadoras.h"
#include "ui/formcalculogi.h"

#include "app/datamodule.h"
#include "support/dialogos_grabados.h"
#include "support/testing.h"
#include "ventana_modal.h"

#include <QLabel>
#include <QLineEdit>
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
        md = std::make_unique<TMD>(paths, settings, avisos, qvtest::makeDatabase(dir.path(), qvtest::minimalTables()));
        md->DataModuleCreate();
        // Minimum base 1000, last base 2000 taken from the bases.
        resultado.inv55.pension.valor = 600;
        resultado.inv75.pension.valor = 900;
        resultado.inv100.pension.valor = 2000;
        resultado.baseMinima = 1000;
        resultado.baseGranInvalidez = 2000;
    }

    static QString texto(TFormCalculoGI& v, const char* nombre) { return hijo<QLabel>(v, nombre)->text(); }

    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<TMD> md;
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
        for (const char* grado : {"LComp55", "LComp75", "LComp100"})
            EXPECT_EQ(texto(v, grado), QStringLiteral("1.050,00")) << grado;
        EXPECT_FALSE(hijo<QPushButton>(v, "BotAplicar")->isEnabled());
        EXPECT_FALSE(hijo<QPushButton>(v, "BotConfirmar")->isEnabled());

        // Not a number: emptied on leaving, with its message.
        auto* edit = hijo<QLineEdit>(v, "EUltBase");
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("12a"));
        EXPECT_TRUE(hijo<QPushButton>(v, "BotAplicar")->isEnabled());
        QEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(edit, &salida);
        EXPECT_EQ(dialogos.mensajes, QStringList{"Importe no válido"});
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_FALSE(hijo<QPushButton>(v, "BotAplicar")->isEnabled());

        // "." types ",", Enter applies, and 0 leaves no manual base.
        QTest::keyClicks(edit, QStringLiteral("1.5"));
        EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
        edit->setText(QStringLiteral("0"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(texto(v, "LParteBase"), QStringLiteral("0,00"));
        EXPECT_EQ(texto(v, "LComp100"), QStringLiteral("900,00"));  // 45 % of the absolute pension
        EXPECT_TRUE(hijo<QPushButton>(v, "BotConfirmar")->isEnabled());
        pulsar(v, "BotConfirmar");
    });
    EXPECT_EQ(ComplementoGranInvalidez(*md, dialogos, resultado, 0, nullptr), std::optional<double>(0));
}

TEST_F(GranInvalidez, CancelKeepsTheCaseBaseAndTheSameBaseReturnsNothing)
{
    alAbrir<TFormCalculoGI>([](TFormCalculoGI& v) {
        EXPECT_EQ(hijo<QLabel>(v, "LUltBase")->text(), QStringLiteral("1.500,00"));  // the case's own
        hijo<QLineEdit>(v, "EUltBase")->setText(QStringLiteral("3000"));
        pulsar(v, "BotAplicar");
        EXPECT_EQ(hijo<QLabel>(v, "LParteBase")->text(), QStringLiteral("900,00"));
        pulsar(v, "BotCancelar");
    });
    EXPECT_EQ(ComplementoGranInvalidez(*md, dialogos, resultado, 1500, nullptr), std::nullopt);

    alAbrir<TFormCalculoGI>([](TFormCalculoGI& v) {
        hijo<QLineEdit>(v, "EUltBase")->setText(QStringLiteral("2.000"));
        pulsar(v, "BotAplicar");
        pulsar(v, "BotConfirmar");
    });
    EXPECT_EQ(ComplementoGranInvalidez(*md, dialogos, resultado, 0, nullptr), std::nullopt);
}

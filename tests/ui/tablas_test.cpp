/*
 * Opens the table-maintenance windows through their execute functions, types into them as a user
 * would and reads back what was stored. The windows covered are CPI, correction indices, estimated
 * CPI, minimums, pensions, future percentages and configuration. The fixture builds on TablasTest,
 * whose database at ruta and helpers enFichero and filasEnFichero give the stored values, and adds
 * settings, paths and an opened data module. Modal windows are driven by handlers queued with the
 * fixture's own alAbrir, which also activates the window so focus and shortcuts behave. Nested
 * handlers are queued just before the click or key that opens the inner window, and messages and
 * questions are recorded by DialogosGrabados with answers queued ahead.
 */
#include "ui/tablas.h"

#include "maintenance/tablas_fixture.h"
#include "support/dialogos_grabados.h"
#include "ui/formconfig.h"
#include "ui/formmanipc.h"
#include "ui/formmanmin.h"
#include "ui/formmanpension.h"
#include "ui/formporcentajes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace qv;

namespace {

class TableWindows : public qvtest::TablasTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because dir and ruta used below come from it.
        TablasTest::SetUp();
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        paths.program = dir.path() + QLatin1Char('/');
        paths.temp = dir.filePath(QStringLiteral("tmp"));
        paths.documents = dir.filePath(QStringLiteral("docs"));
        md = std::make_unique<ModuloDatos>(paths, *settings, avisos, ruta);
        md->DataModuleCreate();
        // A damaged database stops the test here, with the data module's warnings as the failure
        // text.
        ASSERT_FALSE(md->BDErronea) << avisos.mensajes.join(QLatin1Char('\n')).toStdString();
    }

    // Runs `usuario` on the modal window that opens next, which must be a W.
    template <class W>
    static void alAbrir(std::function<void(W&)> usuario)
    {
        // The zero-delay timer fires only once an event loop spins, which is the modal loop of the
        // window the next execute call opens.
        QTimer::singleShot(0, [usuario] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            // If another window is modal, the failure is recorded and that window closed, so the
            // execute call returns instead of blocking the test.
            if (!w) {
                ADD_FAILURE() << "the window did not open: " << W::staticMetaObject.className();
                if (QWidget* otra = QApplication::activeModalWidget())
                    otra->close();
                return;
            }
            // Focus and shortcuts as in front of the user.
            w->activateWindow();
            // Waiting until the window is active lets Enter, focus moves and key shortcuts work in
            // the handler.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            usuario(*w);
        });
    }

    // Looks the child up by object name; a missing one fails the expectation with its name and
    // returns null.
    template <class W>
    static W* hijo(QWidget& ventana, const char* nombre)
    {
        W* w = ventana.findChild<W*>(QLatin1String(nombre));
        EXPECT_TRUE(w) << nombre;
        return w;
    }

    // A disabled button would ignore the click silently, so it is checked first; a button that is
    // not found fails with its name. The click goes through QTest as a mouse event, so the
    // button's own signals fire.
    static void pulsar(QWidget& ventana, const char* boton)
    {
        if (auto* b = ventana.findChild<QAbstractButton*>(QLatin1String(boton))) {
            EXPECT_TRUE(b->isEnabled()) << boton;
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            ADD_FAILURE() << boton;
        }
    }

    // Replaces what an edit holds by typing `teclas` into it.
    static void teclear(QWidget& ventana, const char* edit, const QString& teclas)
    {
        // Selecting all and one Backspace empty the edit through key events, then each key is
        // typed, so validators and key handlers see the input as typed.
        auto* e = hijo<QLineEdit>(ventana, edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, teclas);
    }

    // Sets BASE on every row of INDICOR, the value MIPCExecute uses to choose an editor, and calls
    // tablesChanged so the database object learns of the change.
    void baseActual(const QString& base)
    {
        QSqlQuery q(md->BD()->database());
        q.prepare(QStringLiteral("UPDATE \"INDICOR\" SET \"BASE\" = ?"));
        q.addBindValue(base);
        ASSERT_TRUE(q.exec());
        md->BD()->tablesChanged();
    }

    std::unique_ptr<QSettings> settings;
    Paths paths;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<ModuloDatos> md;
    qvtest::DialogosGrabados dialogos;
};

}  // namespace

TEST_F(TableWindows, TheCpiEntryOpensTheEditorOfTheCurrentBase)
{
    struct Caso {
        const char* base;
        const char* titulo;  // nothing opens without
    };
    // Only IPC16 and IPC21 open an editor; surrounding spaces are ignored, while another base or
    // lowercase opens nothing.
    const Caso casos[] = {
        {"IPC16", "Fichero de IPC,s    (Base 2016)"},
        {"IPC21", "Fichero de IPC,s    (Base 2021)"},
        {" IPC21 ", "Fichero de IPC,s    (Base 2021)"},
        {"IPC11", nullptr},
        {"ipc21", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.base);
        baseActual(QString::fromLatin1(c.base));
        bool abierta = false;
        // Capturing by reference holds because the timer fires within this iteration, either
        // inside the modal loop or in the processEvents below.
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                abierta = true;
                // Were a window to open for a null title, the empty expected title would fail the
                // check.
                EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.titulo ? c.titulo : ""));
                pulsar(*w, "BotSalir");
            }
        });
        MIPCExecute(*md, dialogos, nullptr);
        QCoreApplication::processEvents();  // the check runs here when nothing opened
        EXPECT_EQ(abierta, c.titulo != nullptr);
    }
}

TEST_F(TableWindows, CpiEditorStoresAnEditedYear)
{
    alAbrir<TFormManIPC21>([this](TFormManIPC21& form) {
        // The editor opens on year 2027 with GEN read-only until BotModificar, and the estimate
        // button hidden.
        EXPECT_EQ(hijo<QLineEdit>(form, "DBANY")->text(), QStringLiteral("2027"));
        EXPECT_FALSE(hijo<QLineEdit>(form, "GEN")->isEnabled());
        EXPECT_FALSE(hijo<QPushButton>(form, "BotEstimar")->isVisible());
        pulsar(form, "BotModificar");
        // The navigator stays disabled while a record is being edited.
        EXPECT_FALSE(hijo<QWidget>(form, "DBNavigator1")->isEnabled());
        // The typed dot is shown as a decimal comma.
        teclear(form, "GEN", QStringLiteral("123.5\r"));
        EXPECT_EQ(hijo<QLineEdit>(form, "GEN")->text(), QStringLiteral("123,5"));
        EXPECT_TRUE(hijo<QComboBox>(form, "CGEN")->hasFocus());  // Enter moved on

        pulsar(form, "BotConfirmar");  // January still estimated
        EXPECT_EQ(dialogos.mensajes,
                  QStringList{QStringLiteral("Debe haber al menos un mes con ipc definitivo o provisional")});
        // With January marked P the year is accepted, and BotNuevo is usable again.
        hijo<QComboBox>(form, "CGEN")->setCurrentText(QStringLiteral("P"));
        pulsar(form, "BotConfirmar");
        EXPECT_TRUE(hijo<QPushButton>(form, "BotNuevo")->isEnabled());

        // Deleting asks first; No leaves the year.
        dialogos.respuestas.push_back(Dialogos::Respuesta::No);
        pulsar(form, "BotBorrar");
        EXPECT_EQ(dialogos.preguntas, QStringList{QStringLiteral("¿Seguro que quiere borrar este registro?")});
        pulsar(form, "BotSalir");
    });
    MIPCExecute(*md, dialogos, nullptr);
    // After the window closes, year 2027 holds GEN 123,5 and CGEN "P" in the stored table.
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("IPC21"), QStringLiteral("ANY"), 2027, QStringLiteral("GEN")).toDouble(), 123.5);
    EXPECT_EQ(enFichero(QStringLiteral("IPC21"), QStringLiteral("ANY"), 2027, QStringLiteral("CGEN")).toString(),
              QStringLiteral("P"));
}

TEST_F(TableWindows, CorrectionIndicesThenEstimatedCpiFromTheCpiEditor)
{
    alAbrir<TFormManIPC21>([this](TFormManIPC21& form) {
        // The correction-index grid: a cell typed and stored.
        alAbrir<TFormManIndicor>([this](TFormManIndicor& indicor) {
            auto* grid = hijo<QTableView>(indicor, "DBGrid1");
            // Column 2 is ENE of the first row, stored below under DESDE 200201.
            const QModelIndex ene = grid->model()->index(0, 2);
            grid->setCurrentIndex(ene);
            grid->edit(ene);
            auto* celda = grid->viewport()->findChild<QLineEdit*>();
            ASSERT_TRUE(celda);
            // Ctrl+A selects the cell's text so the typed value replaces it, and Return commits
            // it.
            QTest::keyClick(celda, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(celda, QStringLiteral("1.25"));
            QTest::keyClick(celda, Qt::Key_Return);
            QCoreApplication::processEvents();  // the grid takes the typed cell
            EXPECT_EQ(grid->model()->data(ene).toString(), QStringLiteral("1,25"));
            // nbPost stores the row; an empty message list means it was accepted.
            pulsar(indicor, "nbPost");
            EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(QLatin1Char('\n')).toStdString();
            pulsar(indicor, "BotCerrar");
        });
        QTest::keyClick(&form, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);

        // Now "Estimar" shows and opens the projection.
        ASSERT_TRUE(hijo<QPushButton>(form, "BotEstimar")->isVisible());
        alAbrir<TFormAutoIPC>([this](TFormAutoIPC& autoIPC) {
            // The projection opens with historical rates filled in, reports "es negativo pmin" on
            // opening, and shows 0 for the minimum pension rate.
            EXPECT_EQ(hijo<QLineEdit>(autoIPC, "EEstIPC")->text(), QStringLiteral("2,6316"));
            EXPECT_EQ(hijo<QLineEdit>(autoIPC, "EEstMinCot")->text(), QStringLiteral("2"));
            EXPECT_EQ(hijo<QLineEdit>(autoIPC, "EEstTopeCot")->text(), QStringLiteral("2,5"));
            EXPECT_EQ(hijo<QLineEdit>(autoIPC, "EEstTopePension")->text(), QStringLiteral("2"));
            EXPECT_EQ(hijo<QLineEdit>(autoIPC, "EEstMinPension")->text(), QStringLiteral("0"));
            EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("es negativo pmin")});
            EXPECT_EQ(hijo<QLineEdit>(autoIPC, "EPorcentaje")->text(), QStringLiteral("2"));

            // 2,4% a year over 3 years; Si is queued for the confirmation question, which names
            // the months from 11/2023 to 12/2025.
            teclear(autoIPC, "EPorcentaje", QStringLiteral("2.4"));
            hijo<QSpinBox>(autoIPC, "anyos")->setValue(3);
            dialogos.respuestas.push_back(Dialogos::Respuesta::Si);
            pulsar(autoIPC, "BotConfirmar");
            EXPECT_EQ(dialogos.preguntas.value(0), QStringLiteral("Seguro que quiere estimar IPC,s desde: 11/2023  "
                                                                  "hasta: 12/2025  con un incremento de un 2,4% anual ?"));
        });
        pulsar(form, "BotEstimar");
        // After the estimate the CPI editor shows 2025 with its estimated GEN.
        EXPECT_EQ(hijo<QLineEdit>(form, "DBANY")->text(), QStringLiteral("2025"));
        EXPECT_EQ(hijo<QLineEdit>(form, "GEN")->text(), QStringLiteral("103,014"));
        pulsar(form, "BotSalir");
    });
    MIPCExecute(*md, dialogos, nullptr);
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("INDICOR"), QStringLiteral("DESDE"), QStringLiteral("200201"),
                               QStringLiteral("ENE"))
                         .toDouble(),
                     1.25);
    // After the estimate, year 2027 is absent from IPC21, while 2024 keeps GEN 100,6.
    EXPECT_FALSE(enFichero(QStringLiteral("IPC21"), QStringLiteral("ANY"), 2027, QStringLiteral("GEN")).isValid());
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("IPC21"), QStringLiteral("ANY"), 2024, QStringLiteral("GEN")).toDouble(),
                     100.6);
}

TEST_F(TableWindows, CorrectionIndexRowStoredWhenLeftAndDeletedOnYes)
{
    // Shown without a modal loop, so the test drives the window directly.
    TFormManIndicor form(*md, dialogos);
    form.show();
    auto* grid = hijo<QTableView>(form, "DBGrid1");
    // Types into the open cell editor and ends with Enter.
    auto escribir = [grid](const QString& texto) {
        auto* celda = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(celda) << texto.toStdString();
        QTest::keyClicks(celda, texto);
        QTest::keyClick(celda, Qt::Key_Return);
        // processEvents lets the model take the value before the editor is deleted.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor
    };
    // A new row starts on its first cell, BASE; then its month.
    pulsar(form, "nbInsert");
    escribir(QStringLiteral("IPC21"));
    // Row 1 is the inserted row, since the table held one row before; column 1 is its month.
    const QModelIndex desde = grid->model()->index(1, 1);
    grid->setCurrentIndex(desde);
    grid->edit(desde);
    escribir(QStringLiteral("202501"));
    EXPECT_EQ(filasEnFichero(QStringLiteral("INDICOR")), 1);  // not yet: still on the row
    // The row is stored only when the cursor leaves it: nbPrior saves it, giving two rows, and
    // moves to row 0.
    pulsar(form, "nbPrior");
    EXPECT_EQ(filasEnFichero(QStringLiteral("INDICOR")), 2);
    EXPECT_EQ(md->BD()->lastIndicor()->DESDE, QStringLiteral("202501"));
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // nbLast goes to the new row, and Si answers the delete question.
    pulsar(form, "nbLast");
    dialogos.respuestas.push_back(Dialogos::Respuesta::Si);
    pulsar(form, "nbDelete");
    EXPECT_EQ(dialogos.preguntas, QStringList{QStringLiteral("¿Seguro que quiere borrar este registro?")});
    EXPECT_EQ(filasEnFichero(QStringLiteral("INDICOR")), 1);
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TableWindows, MinimumEditorAddsAMonthInEurosAndRefusesARepeatedOne)
{
    alAbrir<TFormManMin>([this](TFormManMin& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Fichero mínimos, tope, y otros"));
        // The editor opens on July 2024, with the month combo hidden until a new record is
        // started.
        EXPECT_EQ(hijo<QLabel>(form, "LMes")->text(), QStringLiteral("Julio"));
        EXPECT_EQ(hijo<QLabel>(form, "LAny")->text(), QStringLiteral("2024"));
        EXPECT_FALSE(hijo<QComboBox>(form, "Mes")->isVisible());

        pulsar(form, "BotNuevo");
        auto* mes = hijo<QComboBox>(form, "Mes");
        EXPECT_TRUE(mes->isVisible());
        // A new record proposes January of the following year, 2025, in euros; index 6 is Julio,
        // stored under ANYIMES 202507.
        EXPECT_EQ(mes->currentText(), QStringLiteral("Enero"));
        EXPECT_EQ(hijo<QSpinBox>(form, "Any")->value(), 2025);
        EXPECT_TRUE(hijo<QCheckBox>(form, "EURO")->isChecked());
        mes->setCurrentIndex(6);
        teclear(form, "GEN", QStringLiteral("1300.5"));
        pulsar(form, "BotConfirmar");
        EXPECT_EQ(hijo<QLabel>(form, "LMes")->text(), QStringLiteral("Julio"));
        EXPECT_EQ(hijo<QLabel>(form, "LAny")->text(), QStringLiteral("2025"));

        // The same month again: refused on the month, nothing stored.
        pulsar(form, "BotNuevo");
        // July 2024 again is refused with focus on Mes, and Cancel discards the record.
        hijo<QComboBox>(form, "Mes")->setCurrentIndex(6);
        hijo<QSpinBox>(form, "Any")->setValue(2024);
        teclear(form, "GEN", QStringLiteral("1"));
        pulsar(form, "BotConfirmar");
        EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("ERROR: Este años ya existe")});
        EXPECT_TRUE(hijo<QComboBox>(form, "Mes")->hasFocus());
        pulsar(form, "BotCancelar");
        pulsar(form, "BotSalir");
    });
    MMinimosExecute(*md, dialogos, nullptr);
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("MIN"), QStringLiteral("ANYIMES"), QStringLiteral("202507"),
                               QStringLiteral("GEN"))
                         .toDouble(),
                     1300.5);
    EXPECT_EQ(enFichero(QStringLiteral("MIN"), QStringLiteral("ANYIMES"), QStringLiteral("202507"), QStringLiteral("EURO"))
                  .toInt(),
              1);
    // The existing row 202407 keeps its 1200.
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("MIN"), QStringLiteral("ANYIMES"), QStringLiteral("202407"),
                               QStringLiteral("GEN"))
                         .toDouble(),
                     1200);
}

TEST_F(TableWindows, MinimumEditorRefusesANegativeOrImpossibleBaseAndKeepsTheStoredOne)
{
    struct Caso {
        const char* campo;
        const char* teclas;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"GEN", "-500", "Rég. General: \"-500\" no puede ser negativo"},
        {"TOPE", "40000", "tabla MIN, fila 202407, campo TOPE: 40000 está fuera del rango de las filas vecinas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        // Each case reopens the window; mensajes is cleared so that only this case's message is
        // compared.
        dialogos.mensajes.clear();
        alAbrir<TFormManMin>([this, &c](TFormManMin& form) {
            pulsar(form, "BotModificar");
            teclear(form, c.campo, QString::fromLatin1(c.teclas));
            pulsar(form, "BotConfirmar");
            // A negative GEN and a TOPE of 40000 against the stored 4000 are both refused with the
            // field named.
            EXPECT_EQ(dialogos.mensajes, QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_TRUE(hijo<QLineEdit>(form, c.campo)->hasFocus());
            // Focus on the bad field and the enabled confirmation show the record is still being
            // edited; Cancel brings back 1200.
            EXPECT_TRUE(hijo<QPushButton>(form, "BotConfirmar")->isEnabled());  // still editing
            pulsar(form, "BotCancelar");
            EXPECT_EQ(hijo<QLineEdit>(form, "GEN")->text(), QStringLiteral("1200"));
            pulsar(form, "BotSalir");
        });
        MMinimosExecute(*md, dialogos, nullptr);
        // Both stored values are unchanged after each case.
        EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("MIN"), QStringLiteral("ANYIMES"), QStringLiteral("202407"),
                                   QStringLiteral("GEN"))
                             .toDouble(),
                         1200);
        EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("MIN"), QStringLiteral("ANYIMES"), QStringLiteral("202407"),
                                   QStringLiteral("TOPE"))
                             .toDouble(),
                         4000);
    }
}

TEST_F(TableWindows, PensionEditorSwapsSoviIn2013AndStoresAnAmount)
{
    alAbrir<TFormManPension>([this](TFormManPension& form) {
        pulsar(form, "nbFirst");
        // The first row is 2012 with the SOVI field; on the next row the same label reads NO
        // CONTRIBUTIVA, SOVI hides and NOCONTRIB2 shows 500.
        EXPECT_EQ(hijo<QLabel>(form, "LAny")->text(), QStringLiteral("2012"));
        EXPECT_EQ(hijo<QLabel>(form, "LSOVI")->text(), QStringLiteral("SOVI"));
        EXPECT_TRUE(hijo<QLineEdit>(form, "SOVI")->isVisible());
        EXPECT_FALSE(hijo<QLineEdit>(form, "NOCONTRIB1")->isVisible());
        pulsar(form, "nbNext");
        EXPECT_EQ(hijo<QLabel>(form, "LSOVI")->text(), QStringLiteral("NO CONTRIBUTIVA"));
        EXPECT_FALSE(hijo<QLineEdit>(form, "SOVI")->isVisible());
        EXPECT_EQ(hijo<QLineEdit>(form, "NOCONTRIB2")->text(), QStringLiteral("500"));

        pulsar(form, "BotModificar");
        // The amount is stored under ANYIMES 201401, as checked after the window closes.
        teclear(form, "JUB65UNI", QStringLiteral("712.34"));
        pulsar(form, "BotConfirmar");
        EXPECT_TRUE(dialogos.mensajes.isEmpty());
        pulsar(form, "BotSalir");
    });
    MPensionesExecute(*md, dialogos, nullptr);
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("PENSIONES"), QStringLiteral("ANYIMES"), QStringLiteral("201401"),
                               QStringLiteral("JUB65UNI"))
                         .toDouble(),
                     712.34);
}

TEST_F(TableWindows, PensionViewerOnlyBrowses)
{
    alAbrir<TFormManPension>([](TFormManPension& form) {
        // Opened on 201401, the viewer shows 2014 with every editing button and nbFirst hidden,
        // but nbPrior visible.
        EXPECT_EQ(hijo<QLabel>(form, "LAny")->text(), QStringLiteral("2014"));
        for (const char* b : {"BotNuevo", "BotModificar", "BotBorrar", "BotConfirmar", "BotCancelar"})
            EXPECT_FALSE(hijo<QPushButton>(form, b)->isVisible()) << b;
        EXPECT_FALSE(hijo<QToolButton>(form, "nbFirst")->isVisible());
        EXPECT_TRUE(hijo<QToolButton>(form, "nbPrior")->isVisible());
        pulsar(form, "BotSalir");
    });
    MVerPensionesExecute(*md, dialogos, QStringLiteral("201401"), nullptr);

    alAbrir<TFormManPension>([](TFormManPension& form) {
        EXPECT_EQ(hijo<QLabel>(form, "LAny")->text(), QStringLiteral("2024"));  // no row of 2030
        pulsar(form, "BotSalir");
    });
    MVerPensionesExecute(*md, dialogos, QStringLiteral("203001"), nullptr);
}

TEST_F(TableWindows, FuturePercentagesAreStoredAndReread)
{
    alAbrir<TFormManPorcentajes>([](TFormManPorcentajes& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("% futuros estimados"));
        EXPECT_EQ(hijo<QLineEdit>(form, "EstIPC")->text(), QStringLiteral("2"));
        // The letter is dropped and the dot shown as a comma, a leading comma gains a zero, and
        // the carriage return commits each edit.
        teclear(form, "EstIPC", QStringLiteral("3.5a\r"));
        EXPECT_EQ(hijo<QLineEdit>(form, "EstIPC")->text(), QStringLiteral("3,5"));
        teclear(form, "EstMinCot", QStringLiteral(",50\r"));
        EXPECT_EQ(hijo<QLineEdit>(form, "EstMinCot")->text(), QStringLiteral("0,5"));
        // nbPost stores both; the data module's copy and the database estimates agree, and
        // EstTopeCot keeps its stored 4.
        pulsar(form, "nbPost");
    });
    MFuturosExecute(*md, dialogos, nullptr);
    EXPECT_DOUBLE_EQ(md->estimaciones.EstIPC, 3.5);
    EXPECT_DOUBLE_EQ(md->estimaciones.EstMinCot, 0.5);
    EXPECT_DOUBLE_EQ(bd->estimates()->EstIPC, 3.5);
    EXPECT_DOUBLE_EQ(bd->estimates()->EstTopeCot, 4);
}

TEST_F(TableWindows, HistoricalPercentagesPassedAndStoredFromTheProjection)
{
    TFormAutoIPC form(*md, dialogos);
    form.show();
    // BotPasar copies the projected rate 2,6316 into EstIPC and EPorcentaje on screen only.
    pulsar(form, "BotPasar");
    EXPECT_EQ(hijo<QLineEdit>(form, "EstIPC")->text(), QStringLiteral("2,6316"));
    EXPECT_EQ(hijo<QLineEdit>(form, "EPorcentaje")->text(), QStringLiteral("2,6316"));
    EXPECT_DOUBLE_EQ(md->estimaciones.EstIPC, 2);  // not stored yet
    // nbPost then stores it along with the other projected rates, such as 2,5 for EstTopeCot.
    pulsar(form, "nbPost");
    EXPECT_DOUBLE_EQ(md->estimaciones.EstIPC, 2.6316);
    EXPECT_DOUBLE_EQ(md->estimaciones.EstMinPension, 0);
    EXPECT_DOUBLE_EQ(md->BD()->estimates()->EstTopeCot, 2.5);

    // "1-2" is not a percentage, so BotPasar refuses it with a message.
    teclear(form, "EEstMinCot", QStringLiteral("1-2"));
    pulsar(form, "BotPasar");
    EXPECT_EQ(dialogos.mensajes.last(), QStringLiteral("El porcentaje introducido no es correcto"));
}

TEST_F(TableWindows, ConfigurationWrittenOnOkOnly)
{
    alAbrir<TFormConfig>([](TFormConfig& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Configuración   (para los supuestos nuevos)"));
        hijo<QLineEdit>(form, "C_Linea1")->setText(QStringLiteral("Despacho Pérez"));
        // A doubled trailing backslash in the folder is reduced to one when focus leaves the edit.
        teclear(form, "C_Sub_Datos", QStringLiteral("C:\\Casos\\\\"));
        hijo<QLineEdit>(form, "C_Linea1")->setFocus();  // leaving the folder
        EXPECT_EQ(hijo<QLineEdit>(form, "C_Sub_Datos")->text(), QStringLiteral("C:\\Casos\\"));
        hijo<QCheckBox>(form, "CK_AvisActu")->setChecked(false);
        pulsar(form, "BotCerrar");
    });
    // Cerrar makes the call return false and writes nothing, so AvisActu stays on.
    EXPECT_FALSE(MConfiguracionExecute(*md, dialogos, nullptr));
    EXPECT_TRUE(settings->value(QStringLiteral("Linea1")).toString().isEmpty());
    EXPECT_TRUE(md->config().AvisActu);

    // Set in the data module before opening, to check that OK writes it along with the rest.
    md->config().RedonIPC = 2;
    alAbrir<TFormConfig>([](TFormConfig& form) {
        hijo<QLineEdit>(form, "C_Linea1")->setText(QStringLiteral("Despacho Pérez"));
        hijo<QComboBox>(form, "C_EntCot")->setCurrentIndex(1);
        hijo<QCheckBox>(form, "CK_AvisActu")->setChecked(false);
        // OK makes the call return true and writes the window's values to the settings and the
        // data module.
        pulsar(form, "BotOK");
    });
    EXPECT_TRUE(MConfiguracionExecute(*md, dialogos, nullptr));
    EXPECT_EQ(settings->value(QStringLiteral("Linea1")).toString(), QStringLiteral("Despacho Pérez"));
    EXPECT_EQ(settings->value(QStringLiteral("EntCot")).toInt(), 1);
    EXPECT_EQ(settings->value(QStringLiteral("AvisActu")).toInt(), 0);
    EXPECT_EQ(settings->value(QStringLiteral("RedonIPC")).toInt(), 2);  // kept without being shown
    EXPECT_FALSE(md->config().AvisActu);

    // Defaults are written at once, even when the window is then closed.
    alAbrir<TFormConfig>([](TFormConfig& form) {
        // BotPredeter empties C_Linea1 and re-ticks CK_AvisActu.
        pulsar(form, "BotPredeter");
        EXPECT_TRUE(hijo<QLineEdit>(form, "C_Linea1")->text().isEmpty());
        EXPECT_TRUE(hijo<QCheckBox>(form, "CK_AvisActu")->isChecked());
        pulsar(form, "BotCerrar");
    });
    EXPECT_FALSE(MConfiguracionExecute(*md, dialogos, nullptr));
    EXPECT_TRUE(settings->value(QStringLiteral("Linea1")).toString().isEmpty());
    EXPECT_EQ(settings->value(QStringLiteral("AvisActu")).toInt(), 1);
}

/*
 * Drives the window that imports contribution bases from pasted or typed text into the case of the
 * grid fixture. abrirCon queues the test's steps on a zero timer and then calls
 * MImportarBasesExecute; when the timer fires, the steps look for the visible import window. They
 * paste or type amounts, place them on months of the summary list and end with Import or Salir.
 * The call's result tells whether bases reached the case, and each test then checks the case's
 * Bases, TipoBase and MonedaBase and the messages recorded by DialogosGrabados.
 */
#include "ui/formimportar.h"

#include "bases/tabla_fixture.h"
#include "support/dialogos_grabados.h"

#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace qv;

namespace {

class ImportWindow : public qvtest::TablaTest {
protected:
    // Runs `usuario` on the window once it is open, then opens it over the grid.
    bool abrirCon(const std::function<void(TFormImportar&)>& usuario)
    {
        // singleShot(0) runs only once an event loop turns, which is the loop of the window opened
        // by the call below, so the window exists by then. usuario is captured by reference, and
        // the call has not returned while it runs.
        QTimer::singleShot(0, [&] {
            TFormImportar* form = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* f = qobject_cast<TFormImportar*>(w); f && f->isVisible())
                    form = f;
            }
            // When no visible import window is found, a failure is recorded and the steps are
            // skipped.
            if (!form) {
                ADD_FAILURE() << "the window did not open";
                return;
            }
            usuario(*form);
        });
        return MImportarBasesExecute(*tabla, dialogos, nullptr);
    }

    template <class W>
    static W* hijo(TFormImportar& form, const char* nombre)
    {
        W* w = form.findChild<W*>(QLatin1String(nombre));
        EXPECT_TRUE(w) << nombre;
        return w;
    }

    // Clicks the button only when it exists; hijo has already recorded a missing one as a failure.
    static void pulsar(TFormImportar& form, const char* boton)
    {
        if (auto* b = hijo<QPushButton>(form, boton))
            QTest::mouseClick(b, Qt::LeftButton);
    }

    qvtest::DialogosGrabados dialogos;
};

}  // namespace

TEST_F(ImportWindow, PastedAmountsBecomeBasesOfTheCurrentMonthAndTheOneBefore)
{
    // In this period Bases[k] belongs to month 202412 minus k-1 months: Bases[5] is 202408 and
    // Bases[6] is 202407. ir(5) makes 202408 the month the window starts on.
    periodo("12/2024", 24);
    ir(5);
    QGuiApplication::clipboard()->setText(QStringLiteral("Enero 1.234,56\r\nFebrero 1.300,00\r\n"));

    const bool importado = abrirCon([](TFormImportar& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Importar datos del portapapeles"));
        EXPECT_EQ(hijo<QLabel>(form, "LMes")->text(), QStringLiteral("202408"));
        EXPECT_TRUE(hijo<QLabel>(form, "LEjemplo")->text().contains(QStringLiteral("<b>1.234,56</b>")));
        EXPECT_FALSE(hijo<QPushButton>(form, "BotColocar")->isEnabled());

        pulsar(form, "BotPegar");
        // Pegar keeps only the amount of each line. Words are dropped, as are the thousands dot
        // and ",00" cents, and CRLF becomes a plain newline, so "Febrero 1.300,00" gives 1300.
        EXPECT_EQ(hijo<QPlainTextEdit>(form, "MemoPegado")->toPlainText(), QStringLiteral("1234,56\n1300"));
        // Colocar puts the first line on the current month and each next line on the month before
        // it. It moves the summary's current row past them and empties the memo.
        pulsar(form, "BotColocar");
        const auto* resumen = hijo<QListWidget>(form, "ListaResumen");
        EXPECT_EQ(resumen->item(4)->text(), QStringLiteral("202408E -> 1234,56"));
        EXPECT_EQ(resumen->item(5)->text(), QStringLiteral("202407E -> 1300"));
        EXPECT_EQ(resumen->currentRow(), 6);
        EXPECT_TRUE(hijo<QPlainTextEdit>(form, "MemoPegado")->toPlainText().isEmpty());
        pulsar(form, "BotImportarBases");
    });

    EXPECT_TRUE(importado);
    // The imported bases keep the short text, 1300, while the grid cell shows it with a leading
    // space and two decimals.
    EXPECT_EQ(caso.Bases[5].texto(), QStringLiteral("1234,56"));
    EXPECT_EQ(caso.Bases[6].texto(), QStringLiteral("1300"));
    for (const std::size_t k : {5u, 6u}) {
        EXPECT_EQ(caso.TipoBase[k], TipoBaseMes());
        EXPECT_EQ(caso.MonedaBase[k], MonedaMes::euros());
    }
    EXPECT_EQ(celdaDe(6), QStringLiteral(" 1300,00"));
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
}

TEST_F(ImportWindow, TypedLinesPlacedThenSalirLeavesTheBases)
{
    periodo("12/2024", 24);
    // A base already in the case, with Modificado cleared, shows whether leaving through Salir
    // touches the case.
    caso.Bases[3] = NumeroIndicado::leer(QStringLiteral(" 1500,00"));
    caso.MonedaBase[3] = MonedaMes::euros();
    tabla->LlenarTablaPantalla();
    caso.Modificado = false;
    QGuiApplication::clipboard()->clear();

    const bool importado = abrirCon([](TFormImportar& form) {
        auto* memo = hijo<QPlainTextEdit>(form, "MemoPegado");
        // Typed keys pass a filter: '.' becomes ',', letters and '*' are dropped, and '+' stays.
        QTest::keyClicks(memo, QStringLiteral("1000+2.5a*"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("1000+2,5"));

        auto* resumen = hijo<QListWidget>(form, "ListaResumen");
        // Clicking a summary row moves the target month: item 2 is 202410, the month of Bases[3].
        QTest::mouseClick(resumen->viewport(), Qt::LeftButton, {}, resumen->visualItemRect(resumen->item(2)).center());
        EXPECT_EQ(hijo<QLabel>(form, "LMes")->text(), QStringLiteral("202410"));
        pulsar(form, "BotColocar");
        // Colocar adds the terms: 1000 + 2,5 gives 1002,5.
        EXPECT_EQ(resumen->item(2)->text(), QStringLiteral("202410E -> 1002,5"));
        pulsar(form, "BotSalir");
    });

    // Salir returns false, and the placed value never reaches the case: Bases[3] and Modificado
    // are as they were.
    EXPECT_FALSE(importado);
    EXPECT_EQ(caso.Bases[3].texto(), QStringLiteral(" 1500,00"));
    EXPECT_FALSE(caso.Modificado);
}

TEST_F(ImportWindow, RefusedInTheTextView)
{
    periodo("12/2024", 24);
    // In the text view the import is refused with a message before any window opens. abrirCon,
    // which expects a window, is therefore not used.
    tabla->RadioMinClick(true);
    EXPECT_FALSE(MImportarBasesExecute(*tabla, dialogos, nullptr));
    EXPECT_EQ(dialogos.mensajes,
              QStringList{QStringLiteral("En el modo \"ver texto\" no puede acceder a esta funcionalidad")});
}

TEST_F(ImportWindow, EveryWayIntoThePasteAreaPassesTheKeyFilter)
{
    periodo("12/2024", 24);
    ir(1);
    const bool importado = abrirCon([](TFormImportar& form) {
        auto* memo = hijo<QPlainTextEdit>(form, "MemoPegado");
        memo->setFocus();
        // The context menu's "Paste".
        QGuiApplication::clipboard()->setText(QStringLiteral("Enero 1.234,56\n-300*2\tx"));
        // createStandardContextMenu hands ownership of the menu to the caller, and the unique_ptr
        // deletes it when the lambda ends.
        const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
        QAction* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_TRUE(pegar);
        // The menu's paste goes through the same filter as typed keys. Spaces stay and the dot
        // turns into a comma, while letters, '-', '*' and the tab are dropped, so the second line
        // becomes 3002.
        pegar->trigger();
        EXPECT_EQ(memo->toPlainText(), QStringLiteral(" 1,234,56\n3002"));
        // Ctrl+V and a drop go the same way.
        memo->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("7.5 euros"));
        // Ctrl+V is filtered the same way: "7.5 euros" leaves "7,5 ".
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("7,5 "));
        pulsar(form, "BotSalir");
    });
    EXPECT_FALSE(importado);
}

TEST_F(ImportWindow, ClipboardLinesWithoutABaseAreListedNotPlacedAsZero)
{
    periodo("12/2024", 24);
    ir(1);
    // The header line and the Total line give no base, so they are reported together in one
    // message and left out. The two month lines keep their order.
    QGuiApplication::clipboard()->setText(QStringLiteral("Mes Importe\r\nDic 1.500,00\r\nTotal 1E20\r\nNov 1.400,00\r\n"));
    const bool importado = abrirCon([this](TFormImportar& form) {
        pulsar(form, "BotPegar");
        EXPECT_EQ(hijo<QPlainTextEdit>(form, "MemoPegado")->toPlainText(), QStringLiteral("1500\n1400"));
        EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("Estas líneas no tienen una base y no se han pegado:\n"
                                                                "Mes Importe\nTotal 1E20")});
        pulsar(form, "BotColocar");
        pulsar(form, "BotImportarBases");
    });
    EXPECT_TRUE(importado);
    // ir(1) puts the first pasted line on Bases[1], the latest month, and the next one on the
    // month before it.
    EXPECT_EQ(caso.Bases[1].texto(), QStringLiteral("1500"));
    EXPECT_EQ(caso.Bases[2].texto(), QStringLiteral("1400"));
}

TEST_F(ImportWindow, DatedLinesOfTheClipboardGoToTheirMonths)
{
    periodo("12/2024", 24);
    ir(1);
    // Lines that carry a month, written as 03/2024 or as 2024 04, are placed on that month as soon
    // as they are pasted. Only the undated 1700 is left in the memo for Colocar.
    QGuiApplication::clipboard()->setText(QStringLiteral("Informe de bases\r\n03/2024 1.500,00\r\n2024 04 1600\r\n"
                                                         "01/2019 900\r\n1700\r\n"));
    const bool importado = abrirCon([this](TFormImportar& form) {
        pulsar(form, "BotPegar");
        EXPECT_EQ(hijo<QPlainTextEdit>(form, "MemoPegado")->toPlainText(), QStringLiteral("1700"));
        const auto* resumen = hijo<QListWidget>(form, "ListaResumen");
        // 202403 is summary item 9, that is Bases[10]; 202404 is item 8, Bases[9].
        EXPECT_EQ(resumen->item(9)->text(), QStringLiteral("202403E -> 1500"));
        EXPECT_EQ(resumen->item(8)->text(), QStringLiteral("202404E -> 1600"));
        // The 01/2019 line is not placed; it is reported as an import error in a message of its
        // own, after the no-base message.
        EXPECT_EQ(dialogos.mensajes,
                  QStringList({QStringLiteral("Estas líneas no tienen una base y no se han pegado:\nInforme de bases"),
                               QStringLiteral("error al importar: 01/2019 900")}));
        pulsar(form, "BotColocar");
        pulsar(form, "BotImportarBases");
    });
    EXPECT_TRUE(importado);
    EXPECT_EQ(caso.Bases[1].texto(), QStringLiteral("1700"));
    EXPECT_EQ(caso.Bases[10].texto(), QStringLiteral("1500"));
    EXPECT_EQ(caso.Bases[9].texto(), QStringLiteral("1600"));
}

/*
 * Drives the saved-case search window through its widgets, found by object name, over a temporary
 * folder of cases. Each test builds the data module on the shipped database with that folder as
 * Sub_Datos. It then shows the window and waits for listaLeida, which ends the folder reading that
 * showing starts; only after that are keys, clicks and menu actions replayed. Dialog answers and
 * messages go through a recording DialogosGrabados, so a test queues the folder a dialog returns
 * and reads back what the window told.
 */
#include "ui/formbuscar.h"

#include "support/dialogos_grabados.h"
#include "support/supuestos.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

// Types a text key by key, letters beyond ASCII included.
void teclear(QWidget* w, const QString& texto)
{
    // Characters below 0x80 go through keyClick's char overload. Others are sent with the Qt::Key
    // of their capital and their own text: for 'é', toUpper gives U+00C9, which is Qt::Key_Eacute,
    // and the event carries "é" as its text.
    for (QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// The data module on the shipped database, with the search folder as Sub_Datos.
std::unique_ptr<ModuloDatos> moduloDatos(const QTemporaryDir& config, QSettings& settings, Avisos& avisos,
                                 const QString& subDatos)
{
    Paths paths;
    paths.program = config.path() + QLatin1Char('/');
    paths.temp = config.path();
    paths.documents = config.path();
    auto md = std::make_unique<ModuloDatos>(paths, settings, avisos, QStringLiteral(QV_SHIPPED_DB));
    // Sub_Datos is written only after DataModuleCreate has run; the window lists the folder it
    // names.
    md->DataModuleCreate();
    md->config().Sub_Datos = subDatos;
    return md;
}

class SearchWindow : public ::testing::Test {
protected:
    // Fills dir with the saved cases the tests count on: nine reachable from it, three of them in
    // its "sub" folder, because the reading also goes down into sub folders. Every test shows the
    // window only after this has run.
    SearchWindow() { qvtest::carpetaBusqueda(dir.path()); }

    // Looks a widget or action up by object name; a missing one is recorded as a failure naming it
    // and comes back as nullptr.
    template <class T>
    T* control(const char* nombre)
    {
        T* w = ventana.findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }

    // Shows the window and waits for its first reading of the folder.
    void mostrar()
    {
        // The spy is attached before show() so an emission during showing is not lost. wait() then
        // runs the event loop for up to 10 seconds, which lets the result of the reading thread
        // reach the window.
        QSignalSpy leida(&ventana, &TFormBuscar::listaLeida);
        ventana.show();
        ASSERT_TRUE(leida.wait(10000));
        EXPECT_FALSE(ventana.leyendo());
    }

    // Returns the display text of one model cell, the text the grid shows; column 1 holds the name
    // and column 8 the file name in capitals.
    QString celda(int fila, int columna)
    {
        QTableView* grid = control<QTableView>("DBGrid1");
        return grid->model()->index(fila, columna).data().toString();
    }

    // Declaration order is construction order: dir and config exist before settings, dialogos and
    // md, which use their paths, and md exists before ventana, which is given *md.
    QTemporaryDir dir;
    QTemporaryDir config;
    QSettings settings{config.filePath(QStringLiteral("config.ini")), QSettings::IniFormat};
    qvtest::DialogosGrabados dialogos;
    std::unique_ptr<ModuloDatos> md = moduloDatos(config, settings, dialogos, dir.path());
    TFormBuscar ventana{*md, dialogos};
};

}  // namespace

TEST_F(SearchWindow, TypingPartOfANameFindsTheCaseAndADoubleClickChoosesIt)
{
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Buscar un supuesto guardado."));
    mostrar();
    QTableView* grid = control<QTableView>("DBGrid1");
    QLabel* cuenta = control<QLabel>("LNumSupuestos");
    EXPECT_EQ(cuenta->text(), QStringLiteral("Nº de supuestos: 9"));
    ASSERT_EQ(grid->model()->rowCount(), 9);
    EXPECT_EQ(grid->model()->columnCount(), 13);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nº Expte"));
    EXPECT_EQ(grid->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Ubicación"));
    EXPECT_EQ(celda(0, 1), QStringLiteral("Ana García Ruiz"));

    QLineEdit* texto = control<QLineEdit>("BuscaTexto");
    // Searching while typing is on by default, so each key filters the rows; "pére" leaves only
    // the row of José Pérez Núñez.
    teclear(texto, QStringLiteral("pére"));
    EXPECT_EQ(texto->text(), QStringLiteral("PÉRE"));  // typed in capitals
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(cuenta->text(), QStringLiteral("Nº de supuestos: 1"));
    EXPECT_EQ(celda(0, 1), QStringLiteral("José Pérez Núñez"));
    // The grid shows the file name in capitals, PEREZ.BCO, while the chosen path keeps the name as
    // it is on disk, perez.BCO.
    EXPECT_EQ(celda(0, 8), QStringLiteral("PEREZ.BCO"));
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

    const QRect r = grid->visualRect(grid->model()->index(0, 1));
    // The first click selects the row; the double click on it then accepts the dialog, hides it
    // and sets rutaElegida.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(ventana.result(), int(QDialog::Accepted));
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(ventana.rutaElegida(), dir.filePath(QStringLiteral("perez.BCO")));
}

TEST_F(SearchWindow, TheRealPathOpensWhereTheShownNameIsInCapitals)
{
    mostrar();
    teclear(control<QLineEdit>("BuscaTexto"), QStringLiteral("muñoz"));
    // "Muñoz" and "Munoz" both, as the Ñ is read as N.
    ASSERT_EQ(ventana.filas().size(), 2u);
    // The two matching rows come in no fixed order, so the row whose file column reads MUÑOZ.BCO
    // is picked instead of the first one.
    const int fila = celda(0, 8) == QStringLiteral("MUÑOZ.BCO") ? 0 : 1;
    EXPECT_EQ(celda(fila, 8), QStringLiteral("MUÑOZ.BCO"));
    QTableView* grid = control<QTableView>("DBGrid1");
    const QRect r = grid->visualRect(grid->model()->index(fila, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    // The real path keeps its folder and its lower-case name, sub/muñoz.BCO, although the grid
    // showed MUÑOZ.BCO. A double click on column 0 chooses just as one on the name does.
    EXPECT_EQ(ventana.rutaElegida(), dir.filePath(QStringLiteral("sub/muñoz.BCO")));
}

TEST_F(SearchWindow, TheOrderMenuAndTheDirectionButtonsSortTheGrid)
{
    mostrar();
    QPushButton* orden = control<QPushButton>("BotOrden");
    EXPECT_EQ(orden->text(), QStringLiteral("&Orden: Nombre"));
    QAction* fnac = control<QAction>("MOrdenFNac");
    ASSERT_NE(fnac, nullptr);
    // Triggering the menu action changes the sort column and the button's caption at once.
    fnac->trigger();
    EXPECT_EQ(orden->text(), QStringLiteral("&Orden: F.Nac."));
    // In ascending birth-date order the case without a date sorts ahead of every dated one.
    EXPECT_EQ(celda(0, 1), QStringLiteral("Ana García Ruiz"));  // no birth date
    // The direction buttons reorder by the chosen column: descending puts Pedro Muñoz Gil at the
    // top.
    QTest::mouseClick(control<QPushButton>("BotDescendente"), Qt::LeftButton);
    EXPECT_EQ(celda(0, 1), QStringLiteral("Pedro Muñoz Gil"));
    control<QAction>("MOrdenHechoCaus")->trigger();
    EXPECT_EQ(orden->text(), QStringLiteral("&Orden: Hecho caus."));
    QTest::mouseClick(control<QPushButton>("BotAscendente"), Qt::LeftButton);
    // Ordered by causing event and ascending, Carmen Previa comes first.
    EXPECT_EQ(celda(0, 1), QStringLiteral("Carmen Previa"));
}

TEST_F(SearchWindow, WithoutSearchingWhileTypingTheTextWaitsForTheButton)
{
    mostrar();
    QCheckBox* mientras = control<QCheckBox>("CKMientras");
    EXPECT_TRUE(mientras->isChecked());
    // Unticking CKMientras stops the filtering on each key: the text waits for BotBuscar, so all
    // nine rows remain after ZAPATA is typed.
    QTest::mouseClick(mientras, Qt::LeftButton);
    teclear(control<QLineEdit>("BuscaTexto"), QStringLiteral("ZAPATA"));
    EXPECT_EQ(ventana.filas().size(), 9u);
    QTest::mouseClick(control<QPushButton>("BotBuscar"), Qt::LeftButton);
    EXPECT_EQ(ventana.filas().size(), 1u);
    // Backspace leaves ZAPAT, but neither that change nor Return runs the search, so the single
    // row of the last BotBuscar remains.
    QTest::keyClick(control<QLineEdit>("BuscaTexto"), Qt::Key_Backspace);
    QTest::keyClick(control<QLineEdit>("BuscaTexto"), Qt::Key_Return);
    EXPECT_EQ(ventana.filas().size(), 1u);
    EXPECT_TRUE(ventana.isVisible());  // Enter pressed no button of the window
}

TEST_F(SearchWindow, AnotherFolderIsChosenAndAnEmptyOneSaysSo)
{
    mostrar();
    QTemporaryDir vacia;
    QPushButton* leerDir = control<QPushButton>("BotLeerDir");
    QLineEdit* carpeta = control<QLineEdit>("CarpetaBusqueda");
    EXPECT_TRUE(leerDir->isEnabled());
    // Emptying the folder edit disables BotLeerDir, so no reading can start on an empty path.
    carpeta->clear();
    EXPECT_FALSE(leerDir->isEnabled());

    // The recorded dialogs answer BotExplorar's folder question with the empty temporary folder,
    // which is then read.
    dialogos.ficheros.push_back(vacia.path());
    // One spy serves both readings: each wait() returns on a new emission.
    QSignalSpy leida(&ventana, &TFormBuscar::listaLeida);
    QTest::mouseClick(control<QPushButton>("BotExplorar"), Qt::LeftButton);
    ASSERT_TRUE(leida.wait(10000));
    EXPECT_EQ(dialogos.mensajes, QStringList({QStringLiteral("En esta carpeta no hay ningún supuesto")}));
    EXPECT_EQ(ventana.filas().size(), 0u);
    EXPECT_EQ(control<QLabel>("LNumSupuestos")->text(), QStringLiteral("Nº de supuestos: 0"));

    carpeta->setText(dir.filePath(QStringLiteral("sub")));
    QTest::mouseClick(leerDir, Qt::LeftButton);
    ASSERT_TRUE(leida.wait(10000));
    EXPECT_EQ(ventana.filas().size(), 3u);  // Zapata, Muñoz and Álvarez below it
    // Reading sub adds no message; the count stays at the one notice about the empty folder.
    EXPECT_EQ(dialogos.mensajes.size(), 1);
}

TEST_F(SearchWindow, TheWaitWindowShowsWhileTheFolderIsReadAndClosingStopsTheReading)
{
    // There is no mostrar() here: the checks run while the reading is still under way.
    ventana.show();
    // The reading runs on its own thread: it ends only once the window's events run.
    EXPECT_TRUE(ventana.leyendo());
    auto* espere = ventana.findChild<QDialog*>(QStringLiteral("FormEspere"));
    ASSERT_NE(espere, nullptr);
    EXPECT_TRUE(espere->isVisible());
    EXPECT_EQ(espere->windowTitle(), QStringLiteral("Trabajando..."));
    EXPECT_EQ(espere->findChild<QLabel*>(QStringLiteral("LEspere"))->text(), QStringLiteral("Espere un momento, por favor"));
    EXPECT_EQ(espere->findChild<QLabel*>(QStringLiteral("LCargando"))->text(), QStringLiteral("Cargando lista de supuestos"));
    // The search text stays disabled for as long as the reading lasts.
    EXPECT_FALSE(control<QLineEdit>("BuscaTexto")->isEnabled());
    // reject() during the reading hides the wait window and has stopped the reading by the time it
    // returns; no path is chosen.
    ventana.reject();
    EXPECT_FALSE(espere->isVisible());
    EXPECT_FALSE(ventana.leyendo());
    EXPECT_TRUE(ventana.rutaElegida().isEmpty());
}

/*
 * Tests the search over case files. A folder tree is walked for .BCO files, each file's header
 * becomes a row, and the rows are filtered by a folded text over the listed fields and sorted by a
 * chosen column. One folder, built by qvtest::carpetaBusqueda, is shared by every fixture test of
 * the suite. Each test gets a fresh BusquedaSupuestos that has already read that folder, so
 * Filas() starts at nine. The helpers nombres and fila both go through buscar, so they see only
 * what the search returns, while the tests outside the fixture build their own folders or feed
 * rows in directly with llenar.
 */
#include "cases/busqueda.h"
#include "support/supuestos.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qv;

namespace {

class CaseSearch : public ::testing::Test {
protected:
    // Runs once before the first fixture test. Tests that need other contents make their own
    // QTemporaryDir rather than change this shared one.
    static void SetUpTestSuite()
    {
        // Held by pointer so a static can be created here and destroyed in TearDownTestSuite;
        // deleting the QTemporaryDir removes the folder.
        dir_ = new QTemporaryDir;
        qvtest::carpetaBusqueda(dir_->path());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    // Reading the folder in the constructor gives every test the nine rows of the shared folder
    // before its body runs.
    CaseSearch() { busqueda.leerCarpeta(raiz()); }

    static QString raiz() { return dir_->path(); }

    // The names found, in their order.
    QStringList nombres(const QString& texto, OrdenSupuestos orden = OrdenSupuestos::Nombre, bool asc = true) const
    {
        QStringList r;
        for (const FilaSupuesto& f : busqueda.buscar(texto, orden, asc))
            r << f.NOMBRE;
        return r;
    }

    // An empty text matches every row, so this scans the whole list for an exact NOMBRE. A miss
    // adds a non-fatal failure and returns a default row, so the test goes on and fails on that
    // row's fields.
    const FilaSupuesto fila(const QString& nombre) const
    {
        for (const FilaSupuesto& f : busqueda.buscar(QString(), OrdenSupuestos::Nombre, true)) {
            if (f.NOMBRE == nombre)
                return f;
        }
        ADD_FAILURE() << "no row " << nombre.toStdString();
        return {};
    }

    BusquedaSupuestos busqueda;

private:
    static QTemporaryDir* dir_;
};

// Out-of-class definition of the static pointer; it stays null until SetUpTestSuite runs.
QTemporaryDir* CaseSearch::dir_ = nullptr;

// Builds a QStringList from UTF-8 literals, so expected lists can carry accents and the Ñ as typed
// in the source.
QStringList l(std::initializer_list<const char*> t)
{
    QStringList r;
    for (const char* s : t)
        r << QString::fromUtf8(s);
    return r;
}

// The nine rows expected from the shared folder in name order going up. As the list shows, "Ángel"
// sorts as an A after "Ana", and "Munoz" comes before "Muñoz".
const QStringList kPorNombre = l({"Ana García Ruiz", "Ángel Álvarez", "Carmen Previa", "Elena Pardo",
                                  "José Pérez Núñez", "Luis Zapata", "Pedro Munoz Gil", "Pedro Muñoz Gil",
                                  "Teresa Cuatro"});

}  // namespace

// Paths are made relative to the root to compare. The expected list puts every file of the root
// first, capitals before small letters ("Munoz" before "antiguo"), then the folders level by level
// ("cajón.BCO" and "sub" before "sub/hondo"). The extension matches in any case (".bco", ".Bco"),
// and a folder whose name ends in ".BCO" is entered rather than listed.
TEST_F(CaseSearch, ListsCaseFilesOfTheFolderThenOfItsSubfoldersInQueueOrder)
{
    QStringList relativos;
    for (const QString& f : ListarSupuestos(raiz()))
        relativos << QDir(raiz()).relativeFilePath(f);
    EXPECT_EQ(relativos, l({"Munoz.BCO", "antiguo.BCO", "basura.BCO", "corto.BCO", "cuatro.BCO", "garcia.bco",
                            "perez.BCO", "previo.BCO", "vacio.BCO", "version10.BCO", "cajón.BCO/pardo.BCO",
                            "sub/Zapata.BCO", "sub/muñoz.BCO", "sub/hondo/alvarez.Bco"}));
}

TEST_F(CaseSearch, EmptyUnreadableAndOldFilesAreLeftOutSilently)
{
    // Fourteen files are counted but only nine give rows, so five are dropped without cancelling
    // the scan.
    const LecturaCarpeta l = LeerCarpeta(raiz());
    EXPECT_FALSE(l.cancelada);
    EXPECT_EQ(l.ficheros, 14);
    EXPECT_EQ(l.filas.size(), 9u);
    EXPECT_EQ(busqueda.Filas(), 9);
    EXPECT_FALSE(LeerSupuesto(raiz() + QStringLiteral("/vacio.BCO")));
    EXPECT_FALSE(LeerSupuesto(raiz() + QStringLiteral("/basura.BCO")));
    EXPECT_FALSE(LeerSupuesto(raiz() + QStringLiteral("/corto.BCO")));
    // A path that does not exist is refused the same way as an empty or damaged file.
    EXPECT_FALSE(LeerSupuesto(raiz() + QStringLiteral("/no-existe.BCO")));
    // Read, but of a version the list does not show.
    const auto antiguo = LeerSupuesto(raiz() + QStringLiteral("/antiguo.BCO"));
    ASSERT_TRUE(antiguo);
    EXPECT_EQ(antiguo->VERSION, QStringLiteral("3.1.00"));
    // These checks show that "4" itself is not listed while "4.5.00" is, and that "10.0.0" is not
    // listed even though it is numerically above the listed ones.
    EXPECT_FALSE(VersionListada(antiguo->VERSION));
    EXPECT_FALSE(VersionListada(QStringLiteral("10.0.0")));
    EXPECT_FALSE(VersionListada(QStringLiteral("4")));
    EXPECT_TRUE(VersionListada(QStringLiteral("4.5.00")));  // greater than "4" as text
    EXPECT_TRUE(VersionListada(QStringLiteral("5.0")));
    EXPECT_TRUE(VersionListada(QStringLiteral("7.7.13")));
    EXPECT_FALSE(nombres(QString()).contains(QStringLiteral("Antonio Antiguo")));
    EXPECT_FALSE(nombres(QString()).contains(QStringLiteral("Diego Diez")));
}

TEST_F(CaseSearch, AnEmptyTextListsEveryCaseByNameAscending)
{
    // With no text, name order going up is the default; going down gives the same list reversed.
    EXPECT_EQ(nombres(QString()), kPorNombre);
    QStringList inverso = kPorNombre;
    std::reverse(inverso.begin(), inverso.end());
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::Nombre, false), inverso);
}

// The text matches anywhere in a name: at its start ("PEDRO", "ZAPAT") or at its end ("GIL").
TEST_F(CaseSearch, PartOfANameFindsEveryCaseWhoseNameHoldsIt)
{
    EXPECT_EQ(nombres(QStringLiteral("PEDRO")), l({"Pedro Munoz Gil", "Pedro Muñoz Gil"}));
    EXPECT_EQ(nombres(QStringLiteral("GIL")), l({"Pedro Munoz Gil", "Pedro Muñoz Gil"}));
    EXPECT_EQ(nombres(QStringLiteral("ZAPAT")), l({"Luis Zapata"}));
    EXPECT_TRUE(nombres(QStringLiteral("NADIE")).isEmpty());
}

// Capitals, small letters and accented vowels all meet. The Ñ also matches the plain N in both
// directions.
TEST_F(CaseSearch, CaseAccentsAndTheEnyeAreIgnored)
{
    EXPECT_EQ(nombres(QStringLiteral("PÉREZ")), l({"José Pérez Núñez"}));
    EXPECT_EQ(nombres(QStringLiteral("pérez")), l({"José Pérez Núñez"}));
    EXPECT_EQ(nombres(QStringLiteral("PEREZ")), l({"José Pérez Núñez"}));
    EXPECT_EQ(nombres(QStringLiteral("NÚÑEZ")), l({"José Pérez Núñez"}));
    EXPECT_EQ(nombres(QStringLiteral("JOSÉ PÉREZ NÚÑEZ")), l({"José Pérez Núñez"}));
    EXPECT_EQ(nombres(QStringLiteral("ÁLVAREZ")), l({"Ángel Álvarez"}));
    EXPECT_EQ(nombres(QStringLiteral("ALVAREZ")), l({"Ángel Álvarez"}));
    EXPECT_EQ(nombres(QStringLiteral("GARCÍA")), l({"Ana García Ruiz"}));
    // Names are typed without the Ñ as often as with it: both find both.
    EXPECT_EQ(nombres(QStringLiteral("MUÑOZ")), l({"Pedro Munoz Gil", "Pedro Muñoz Gil"}));
    EXPECT_EQ(nombres(QStringLiteral("MUNOZ")), l({"Pedro Munoz Gil", "Pedro Muñoz Gil"}));
    EXPECT_EQ(nombres(QStringLiteral("NUNEZ")), l({"José Pérez Núñez"}));
    EXPECT_EQ(nombres(QStringLiteral("nuñez")), l({"José Pérez Núñez"}));
}

// Each line targets the one field named in its trailing comment. Dates are matched as their
// dd/MM/yyyy text, so "/1958" finds every birth year 1958, and "15/03/2024" hits seven rows
// through whichever date field holds it.
TEST_F(CaseSearch, EveryListedFieldIsSearched)
{
    EXPECT_EQ(nombres(QStringLiteral("EXP-2021")), l({"Pedro Muñoz Gil"}));            // NUMEXP
    EXPECT_EQ(nombres(QStringLiteral("12345678Z")), l({"José Pérez Núñez"}));          // DNI
    EXPECT_EQ(nombres(QStringLiteral("2812345")), l({"José Pérez Núñez"}));            // NAF
    EXPECT_EQ(nombres(QStringLiteral("JUBILACIÓN ANT")), l({"José Pérez Núñez"}));     // OBSERVACIONES
    EXPECT_EQ(nombres(QStringLiteral("AÑOS €")), l({"José Pérez Núñez"}));             // OBSERVACIONES2
    EXPECT_EQ(nombres(QStringLiteral("ZAPATA.BCO")), l({"Luis Zapata"}));              // SUPUESTO
    EXPECT_EQ(nombres(QStringLiteral("/1958")), l({"José Pérez Núñez", "Teresa Cuatro"}));  // FNAC
    EXPECT_EQ(nombres(QStringLiteral("01/07/2023")), l({"Ana García Ruiz"}));          // FHCAU
    EXPECT_EQ(nombres(QStringLiteral("05/06/2006")), l({"Carmen Previa"}));            // FCREA
    EXPECT_EQ(nombres(QStringLiteral("13/12/2020")), l({"Ángel Álvarez"}));            // FUACT
    EXPECT_EQ(nombres(QStringLiteral("15/03/2024")).size(), 7);
    // The location column is shown but not searched, so the folder name "hondo" finds nothing
    // although one row lives there.
    EXPECT_TRUE(nombres(QStringLiteral("HONDO")).isEmpty());  // the folder is not searched
}

// Quote marks and statement text are only searched for as text: they find nothing, and the nine
// rows stay. The % and _ in the typed text still act as the any-run and any-one-character
// wildcards, so "P%Z" finds a P followed somewhere later by a Z.
TEST_F(CaseSearch, TheTextIsBoundWithTheLikeWildcards)
{
    EXPECT_TRUE(nombres(QStringLiteral("' OR 1=1 --")).isEmpty());
    EXPECT_TRUE(nombres(QStringLiteral("\"); DROP TABLE tabla; --")).isEmpty());
    EXPECT_EQ(busqueda.Filas(), 9);
    EXPECT_EQ(nombres(QStringLiteral("P%Z")), l({"José Pérez Núñez", "Pedro Munoz Gil", "Pedro Muñoz Gil"}));
    EXPECT_EQ(nombres(QStringLiteral("EXP-20_0")).size(), 2);  // EXP-2006/0001, EXP-2010/0004
}

TEST_F(CaseSearch, EveryOrderItemSortsAscendingAndDescending)
{
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::Expediente),
              l({"Carmen Previa", "Teresa Cuatro", "Elena Pardo", "Ángel Álvarez", "Pedro Muñoz Gil",
                 "Pedro Munoz Gil", "Ana García Ruiz", "Luis Zapata", "José Pérez Núñez"}));
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::Supuesto),
              l({"Ángel Álvarez", "Teresa Cuatro", "Ana García Ruiz", "Pedro Munoz Gil", "Pedro Muñoz Gil",
                 "Elena Pardo", "José Pérez Núñez", "Carmen Previa", "Luis Zapata"}));
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::FCreac),
              l({"Carmen Previa", "Teresa Cuatro", "Elena Pardo", "Ángel Álvarez", "Pedro Muñoz Gil",
                 "Pedro Munoz Gil", "Ana García Ruiz", "Luis Zapata", "José Pérez Núñez"}));
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::FModif, false),
              l({"José Pérez Núñez", "Luis Zapata", "Ana García Ruiz", "Pedro Munoz Gil", "Pedro Muñoz Gil",
                 "Ángel Álvarez", "Elena Pardo", "Teresa Cuatro", "Carmen Previa"}));
    // An empty birth date sorts first going up, last going down; equal dates by name.
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::FNac),
              l({"Ana García Ruiz", "Carmen Previa", "Ángel Álvarez", "Elena Pardo", "José Pérez Núñez",
                 "Teresa Cuatro", "Luis Zapata", "Pedro Munoz Gil", "Pedro Muñoz Gil"}));
    // Going down is not the ascending list reversed. José and Teresa keep name order in both
    // directions, so rows with equal birth dates are broken by name going up, whichever way the
    // main key runs.
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::FNac, false),
              l({"Pedro Muñoz Gil", "Pedro Munoz Gil", "Luis Zapata", "José Pérez Núñez", "Teresa Cuatro",
                 "Elena Pardo", "Ángel Álvarez", "Carmen Previa", "Ana García Ruiz"}));
    // Only the first three places are checked for the causing-event order.
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::HechoCaus).mid(0, 3),
              l({"Carmen Previa", "Ana García Ruiz", "Ángel Álvarez"}));
    // Every row holds age "65", so the whole list falls back to the name tie-break and equals
    // kPorNombre.
    EXPECT_EQ(nombres(QString(), OrdenSupuestos::Edad), kPorNombre);  // every age "65"
    // The filter and the order together.
    EXPECT_EQ(nombres(QStringLiteral("GIL"), OrdenSupuestos::FNac, false), l({"Pedro Muñoz Gil", "Pedro Munoz Gil"}));
}

TEST_F(CaseSearch, RowsKeepTheRealPathBesideTheNamesInCapitals)
{
    // SUPUESTO and UBICACION are kept in capitals, with native separators and a trailing
    // separator, for display and search. ruta keeps the path as it is on disk, so the file can
    // still be opened where names are case-sensitive.
    const FilaSupuesto f = fila(QStringLiteral("Pedro Muñoz Gil"));
    EXPECT_EQ(f.SUPUESTO, QStringLiteral("MUÑOZ.BCO"));
    EXPECT_EQ(f.UBICACION, QDir::toNativeSeparators(raiz() + QStringLiteral("/sub/")).toUpper());
    EXPECT_EQ(f.ruta, raiz() + QStringLiteral("/sub/muñoz.BCO"));
    EXPECT_TRUE(QFile::exists(f.ruta));
    // A file two levels down still carries its full real path, mixed-case extension included.
    EXPECT_EQ(fila(QStringLiteral("Ángel Álvarez")).ruta, raiz() + QStringLiteral("/sub/hondo/alvarez.Bco"));
    // A file inside a folder named "cajón.BCO" gets its own name, not the folder's.
    EXPECT_EQ(fila(QStringLiteral("Elena Pardo")).SUPUESTO, QStringLiteral("PARDO.BCO"));
}

TEST_F(CaseSearch, RowsHoldTheHeaderFieldsAndTheDatesOfEachLayout)
{
    const FilaSupuesto p = fila(QStringLiteral("José Pérez Núñez"));
    EXPECT_EQ(p.VERSION, QStringLiteral("7.7.13"));
    EXPECT_EQ(p.NUMEXP, QStringLiteral("EXP-2024/0031"));
    EXPECT_EQ(p.DNI, QStringLiteral("12345678Z"));
    EXPECT_EQ(p.NAF, QStringLiteral("281234567890"));
    EXPECT_EQ(p.EDAD, QStringLiteral("65"));
    EXPECT_EQ(p.OBSERVACIONES, QStringLiteral("Jubilación anticipada"));
    EXPECT_EQ(p.OBSERVACIONES2, QStringLiteral("Revisar años €"));
    EXPECT_EQ(p.FNAC, QDate(1958, 5, 14));
    EXPECT_EQ(p.FHCAU, QDate(2024, 3, 15));
    EXPECT_EQ(p.FCREA, QDate(2024, 2, 1));
    EXPECT_EQ(p.FUACT, QDate(2024, 3, 10));
    // TextosFila gives the column texts in display order: case number, name, DNI and age; then the
    // causing-event, creation, update and birth dates as dd/MM/yyyy; then file, NAF, both notes
    // and the location. That makes thirteen, matching ColumnasBusqueda().
    EXPECT_EQ(TextosFila(p), l({"EXP-2024/0031", "José Pérez Núñez", "12345678Z", "65", "15/03/2024",
                                "01/02/2024", "10/03/2024", "14/05/1958", "PEREZ.BCO", "281234567890",
                                "Jubilación anticipada", "Revisar años €",
                                QDir::toNativeSeparators(raiz() + QStringLiteral("/")).toUpper().toUtf8().constData()}));

    // The 6.9.99 file is of the previous layout; its creation and update dates still reach the
    // row.
    const FilaSupuesto v5 = fila(QStringLiteral("Carmen Previa"));
    EXPECT_EQ(v5.VERSION, QStringLiteral("6.9.99"));
    EXPECT_EQ(v5.FCREA, QDate(2006, 6, 5));
    EXPECT_EQ(v5.FUACT, QDate(2006, 6, 7));

    const FilaSupuesto g = fila(QStringLiteral("Ana García Ruiz"));
    EXPECT_FALSE(g.FNAC.isValid());  // the empty mask
    // An invalid birth date gives an empty text at index 7, the birth-date column, not the mask.
    EXPECT_EQ(TextosFila(g)[7], QString());
}

TEST_F(CaseSearch, ProgressIsReportedAndTheScanCanBeCancelled)
{
    // Records every progress call; returning true keeps the scan going.
    QList<std::pair<int, int>> llamadas;
    const LecturaCarpeta l = LeerCarpeta(raiz(), [&](int hechos, int total) {
        llamadas << std::make_pair(hechos, total);
        return true;
    });
    ASSERT_FALSE(llamadas.isEmpty());
    // A total of -1 marks reports made while folders are still being searched and the file count
    // is not yet known.
    EXPECT_EQ(llamadas.first().second, -1);  // while the folders are searched
    EXPECT_EQ(llamadas.last(), std::make_pair(14, 14));
    EXPECT_EQ(l.filas.size(), 9u);

    int leidos = 0;
    // Returning true while the total is unknown lets the folder search finish. Once reading
    // starts, leidos reaches 3 on the third report, and the false return cancels.
    const LecturaCarpeta c = busqueda.leerCarpeta(raiz(), [&](int, int total) { return total < 0 || ++leidos < 3; });
    EXPECT_TRUE(c.cancelada);
    // A cancelled scan gives no rows and leaves the list read by the constructor untouched.
    EXPECT_TRUE(c.filas.empty());
    EXPECT_EQ(busqueda.Filas(), 9);  // the list stays as it was

    // Refusing the first report with a known total stops before any file is read, and ficheros is
    // 0 for it.
    const LecturaCarpeta d = busqueda.leerCarpeta(raiz(), [](int, int total) { return total >= 0; });
    EXPECT_TRUE(d.cancelada);
    EXPECT_EQ(d.ficheros, 0);
}

TEST_F(CaseSearch, AFolderWithoutCasesEmptiesTheList)
{
    // The folder holds only a text file one level down, so no case file is found.
    QTemporaryDir vacia;
    qvtest::writeFile(vacia.filePath(QStringLiteral("otra/notas.txt")), "nada");
    const LecturaCarpeta l = busqueda.leerCarpeta(vacia.path());
    EXPECT_EQ(l.ficheros, 0);
    // A scan that finds nothing still replaces the list, so the nine rows read in the constructor
    // are gone.
    EXPECT_EQ(busqueda.Filas(), 0);
    EXPECT_TRUE(nombres(QString()).isEmpty());
    // A folder that does not exist also gives zero files.
    EXPECT_EQ(busqueda.leerCarpeta(vacia.filePath(QStringLiteral("no-existe"))).ficheros, 0);
}

TEST(CaseSearchText, FoldingGivesCapitalsWithoutAccentMarks)
{
    // plegarTexto gives capitals without accent marks but keeps the Ñ.
    EXPECT_EQ(plegarTexto(u"Pérez"), QStringLiteral("PEREZ"));
    EXPECT_EQ(plegarTexto(u"núñez"), QStringLiteral("NUÑEZ"));
    EXPECT_EQ(plegarTexto(u"Ñandú Çà Über"), QStringLiteral("ÑANDU CA UBER"));
    // Separate combining marks are folded too: N with a combining tilde becomes one Ñ, and u with
    // a combining acute becomes U.
    EXPECT_EQ(plegarTexto(u"N\u0303u\u0301"), QStringLiteral("ÑU"));  // decomposed marks
    // Characters with no mark to take off, such as ª, digits and €, pass through unchanged.
    EXPECT_EQ(plegarTexto(u"Mª 1/2 €"), QStringLiteral("Mª 1/2 €"));
    EXPECT_EQ(plegarTexto(u"exp-12"), QStringLiteral("EXP-12"));
    // plegarBusqueda goes one step further and turns Ñ into N, whether written as one character or
    // decomposed.
    EXPECT_EQ(plegarBusqueda(u"Núñez Ibáñez"), QStringLiteral("NUNEZ IBANEZ"));
    EXPECT_EQ(plegarBusqueda(u"N\u0303"), QStringLiteral("N"));
}

TEST(CaseSearchText, OrderItemsByCaptionOrField)
{
    // Captions carry the & of a keyboard accelerator before the O.
    EXPECT_EQ(TituloBotonOrden(OrdenSupuestos::Nombre), QStringLiteral("&Orden: Nombre"));
    EXPECT_EQ(TituloBotonOrden(OrdenSupuestos::HechoCaus), QStringLiteral("&Orden: Hecho caus."));
    // OrdenPorNombre takes either the caption after "Orden: " or the field name, in any case. A
    // name that is a column but not an order item, such as "dni", gives an empty optional.
    EXPECT_EQ(OrdenPorNombre(QStringLiteral("F.Nac.")), OrdenSupuestos::FNac);
    EXPECT_EQ(OrdenPorNombre(QStringLiteral("fnac")), OrdenSupuestos::FNac);
    EXPECT_EQ(OrdenPorNombre(QStringLiteral("Expediente")), OrdenSupuestos::Expediente);
    EXPECT_EQ(OrdenPorNombre(QStringLiteral("NUMEXP")), OrdenSupuestos::Expediente);
    EXPECT_EQ(OrdenPorNombre(QStringLiteral("hecho caus.")), OrdenSupuestos::HechoCaus);
    EXPECT_FALSE(OrdenPorNombre(QStringLiteral("dni")));
    // Eight order items, against thirteen search columns.
    EXPECT_EQ(ItemsOrden().size(), 8u);
    EXPECT_EQ(ColumnasBusqueda().size(), 13);
}

TEST(CaseSearchRescan, ASecondScanShowsChangedAddedAndRemovedFiles)
{
    // Three files in a fresh folder, read by a BusquedaSupuestos of this test's own.
    QTemporaryDir dir;
    qvtest::SupuestoPrueba a;
    a.nombre = QStringLiteral("Primero Uno");
    qvtest::escribirSupuesto(dir.filePath(QStringLiteral("a.BCO")), a);
    qvtest::SupuestoPrueba b;
    b.nombre = QStringLiteral("Segundo Dos");
    qvtest::escribirSupuesto(dir.filePath(QStringLiteral("b.BCO")), b);
    qvtest::SupuestoPrueba c;
    c.nombre = QStringLiteral("Tercero Tres");
    qvtest::escribirSupuesto(dir.filePath(QStringLiteral("c.BCO")), c);

    BusquedaSupuestos busqueda;
    busqueda.leerCarpeta(dir.path());
    // Same as the fixture helper, bound to this test's BusquedaSupuestos.
    auto nombres = [&busqueda](const QString& texto) {
        QStringList r;
        for (const FilaSupuesto& f : busqueda.buscar(texto, OrdenSupuestos::Nombre, true))
            r << f.NOMBRE;
        return r;
    };
    EXPECT_EQ(nombres(QString()), l({"Primero Uno", "Segundo Dos", "Tercero Tres"}));
    // A second scan of an unchanged folder still returns all three rows.
    EXPECT_EQ(busqueda.leerCarpeta(dir.path()).filas.size(), 3u);  // nothing changed
    EXPECT_EQ(nombres(QString()), l({"Primero Uno", "Segundo Dos", "Tercero Tres"}));

    // Between scans, one file is rewritten with a new name, one is removed, and one is added with
    // a lower-case extension.
    b.nombre = QStringLiteral("Segundo Cambiado");
    qvtest::escribirSupuesto(dir.filePath(QStringLiteral("b.BCO")), b);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("c.BCO"))));
    qvtest::SupuestoPrueba d;
    d.nombre = QStringLiteral("Cuarto Cuatro");
    qvtest::escribirSupuesto(dir.filePath(QStringLiteral("d.bco")), d);
    busqueda.leerCarpeta(dir.path());
    EXPECT_EQ(busqueda.Filas(), 3);
    EXPECT_EQ(nombres(QString()), l({"Cuarto Cuatro", "Primero Uno", "Segundo Cambiado"}));
    // The old name of the rewritten file and the name in the removed file are both gone after the
    // rescan.
    EXPECT_TRUE(nombres(QStringLiteral("DOS")).isEmpty());
    EXPECT_TRUE(nombres(QStringLiteral("TERCERO")).isEmpty());

    // Rows given twice for one path are one row.
    std::vector<FilaSupuesto> filas = busqueda.buscar(QStringLiteral("PRIMERO"), OrdenSupuestos::Nombre, true);
    ASSERT_EQ(filas.size(), 1u);
    // The copy has the same ruta, so llenar keeps one row; llenar also replaces the whole list,
    // leaving only that row.
    filas.push_back(filas.front());
    busqueda.llenar(filas);
    EXPECT_EQ(busqueda.Filas(), 1);
    EXPECT_EQ(nombres(QString()), l({"Primero Uno"}));
}

TEST(CaseSearchList, ALongListFindsEveryRowOfBothHalvesOnceAndInOrder)
{
    // Long lists have their texts folded in two halves: a row of each half, a
    // text at the joint and a path given twice must all come out as for a short list.
    std::vector<FilaSupuesto> filas;
    for (int i = 0; i < 5000; ++i) {
        FilaSupuesto f;
        // Names run backwards: row i is "Núñez" followed by 4999 - i in four digits. Row 0 is
        // "Núñez 4999" and row 4999 is "Núñez 0000", so name order is the reverse of insertion
        // order.
        f.NOMBRE = QStringLiteral("Núñez %1").arg(4999 - i, 4, 10, QLatin1Char('0'));
        f.NUMEXP = QStringLiteral("EXP-%1").arg(i);
        f.FNAC = QDate(1950, 1, 1).addDays(i);
        f.SUPUESTO = QStringLiteral("S%1.BCO").arg(i);
        f.ruta = QStringLiteral("/casos/S%1.BCO").arg(i);
        filas.push_back(f);
    }
    // A second copy of row 10 with the same ruta, which must not add a row: the count stays at
    // 5000.
    filas.push_back(filas[10]);
    BusquedaSupuestos busqueda;
    busqueda.llenar(filas);
    EXPECT_EQ(busqueda.Filas(), 5000);
    // Rows 0 and 4999 sit at the ends, and 2499 and 2500 on either side of the middle. Each case
    // number is matched by no other, since none has a leading zero and four digits is the most.
    for (const int i : {0, 2499, 2500, 4999}) {
        const auto r = busqueda.buscar(QStringLiteral("EXP-%1").arg(i), OrdenSupuestos::Nombre, true);
        ASSERT_FALSE(r.empty()) << i;
        EXPECT_EQ(r.front().ruta, QStringLiteral("/casos/S%1.BCO").arg(i));
    }
    // "NUNEZ" finds all 5000 rows through the folded Ñ, and name order going up puts the last row
    // inserted first.
    const auto todas = busqueda.buscar(QStringLiteral("NUNEZ"), OrdenSupuestos::Nombre, true);
    ASSERT_EQ(todas.size(), 5000u);
    EXPECT_EQ(todas.front().NOMBRE, QStringLiteral("Núñez 0000"));
    EXPECT_EQ(todas.back().NOMBRE, QStringLiteral("Núñez 4999"));
    // Only row 2500 has that birth date, matched as its dd/MM/yyyy text.
    EXPECT_EQ(busqueda.buscar(QDate(1950, 1, 1).addDays(2500).toString(QStringLiteral("dd/MM/yyyy")),
                              OrdenSupuestos::Nombre, true).size(), 1u);
}

#ifdef Q_OS_UNIX
// sub/vuelta links back to the root, so following it would never end the walk. The file link
// enlace.BCO is still listed as a file, and sub/a.BCO appears only once.
TEST(CaseSearchRescan, FoldersReachedThroughALinkAreNotEnteredSoALoopEnds)
{
    QTemporaryDir dir;
    qvtest::SupuestoPrueba a;
    a.nombre = QStringLiteral("Uno");
    qvtest::escribirSupuesto(dir.filePath(QStringLiteral("sub/a.BCO")), a);
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/vuelta"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sub/a.BCO")), dir.filePath(QStringLiteral("enlace.BCO"))));
    QStringList relativos;
    for (const QString& f : ListarSupuestos(dir.path()))
        relativos << QDir(dir.path()).relativeFilePath(f);
    EXPECT_EQ(relativos, l({"enlace.BCO", "sub/a.BCO"}));
}
#endif

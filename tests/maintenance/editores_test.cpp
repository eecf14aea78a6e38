/*
 * Drives the table editors over the fixture database of qvtest::TablasTest: EditorMensual for
 * month-keyed tables, EditorIPC for yearly CPI rows and ModeloTabla for the correction-index grid.
 * A confirm or save yields a ResultadoRegla that converts to false on success; otherwise it
 * carries the message, the field to focus and the column. Each test checks the editor's state,
 * then reads the stored table through enFichero or filasEnFichero. A refusal must leave both the
 * typed values and the file as they were.
 */
#include "maintenance/editores.h"
#include "tablas_fixture.h"

#include "bases/minimos.h"


using namespace qv;

namespace {

using Editors = qvtest::TablasTest;

// Key column of the monthly tables: a month as yyyymm text.
const QString kANYIMES = QStringLiteral("ANYIMES");

}  // namespace

TEST_F(Editors, MinimumRowModifiedInsertedAndDeleted)
{
    EditorMensual ed(*bd, DefinicionMIN());
    // The editor opens on the last row of the fixture's MIN table, 202407.
    EXPECT_EQ(ed.texto(kANYIMES), QStringLiteral("202407"));
    EXPECT_EQ(ed.texto(QStringLiteral("GEN")), QStringLiteral("1200"));

    ed.modificar();
    // "1.234,5" is read with a thousands dot and a decimal comma as 1234.5; an empty AUT is stored
    // as null.
    EXPECT_FALSE(ed.confirmar({{QStringLiteral("GEN"), QStringLiteral("1.234,5")}, {QStringLiteral("AUT"), QString()}}));
    EXPECT_EQ(ed.estado(), EditorFichas::Estado::Consulta);
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("MIN"), kANYIMES, QStringLiteral("202407"), QStringLiteral("GEN")).toDouble(),
                     1234.5);
    EXPECT_TRUE(enFichero(QStringLiteral("MIN"), kANYIMES, QStringLiteral("202407"), QStringLiteral("AUT")).isNull());

    // New: January of the year after the last row; the month drop-down moves it.
    ed.nuevo();
    // From the last row, 202407, a new row proposes 202501, with EURO preset to 1.
    EXPECT_EQ(ed.texto(kANYIMES), QStringLiteral("202501"));
    EXPECT_EQ(ed.valor(QStringLiteral("EURO")).toInt(), 1);
    ed.ponerDesde(7, 2025);
    EXPECT_EQ(ed.texto(kANYIMES), QStringLiteral("202507"));
    EXPECT_FALSE(ed.confirmar({{QStringLiteral("GEN"), QStringLiteral("1300")}, {QStringLiteral("TOPE"), QStringLiteral("5000,25")}}));
    // After the insert the editor stays on the new row.
    EXPECT_EQ(ed.texto(kANYIMES), QStringLiteral("202507"));
    EXPECT_EQ(ed.mes(), 7);
    EXPECT_EQ(ed.any(), 2025);
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("MIN"), kANYIMES, QStringLiteral("202507"), QStringLiteral("TOPE")).toDouble(),
                     5000.25);
    EXPECT_EQ(enFichero(QStringLiteral("MIN"), kANYIMES, QStringLiteral("202507"), QStringLiteral("EURO")).toInt(), 1);

    // Rows are browsed in month order, so the row before 202507 is 202407.
    ed.anterior();
    EXPECT_EQ(ed.texto(kANYIMES), QStringLiteral("202407"));
    EXPECT_FALSE(ed.borrar());
    EXPECT_FALSE(enFichero(QStringLiteral("MIN"), kANYIMES, QStringLiteral("202407"), QStringLiteral("GEN")).isValid());
    EXPECT_EQ(ed.texto(kANYIMES), QStringLiteral("202507"));  // the row after the deleted one
    // One insert and one delete leave the count where it started, at four rows.
    EXPECT_EQ(filasEnFichero(QStringLiteral("MIN")), 4);
}

TEST_F(Editors, EachRefusedValueHasItsMessageAndWritesNothing)
{
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensaje;
        Campo foco;
        const char* columna;
    };
    // Keys are checked for shape: "2025-7" is not yyyymm and "202513" has month 13; both point at
    // the month field with no column.
    const Caso casos[] = {
        {"GEN", "12a", "Rég. General: \"12a\" no es un número", Campo::ColumnaTabla, "GEN"},
        {"TOPE", "1,2,3", "Tope cotización: \"1,2,3\" no es un número", Campo::ColumnaTabla, "TOPE"},
        {"ANYIMES", "2025-7", "Desde: \"2025-7\" no es un mes de la forma aaaamm", Campo::MesFila, ""},
        {"ANYIMES", "202513", "Desde: \"202513\" no es un mes de la forma aaaamm", Campo::MesFila, ""},
    };
    EditorMensual ed(*bd, DefinicionMIN());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ed.modificar();
        const ResultadoRegla r = ed.confirmar({{QStringLiteral("AUT"), QStringLiteral("1")},
                                               {QString::fromLatin1(c.campo), QString::fromUtf8(c.texto)}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r->campo, c.foco);
        EXPECT_EQ(r->columna, QString::fromLatin1(c.columna));
        EXPECT_EQ(ed.estado(), EditorFichas::Estado::Edicion);
        // Cancelled so the next iteration's modificar starts from the stored row.
        ed.cancelar();
    }
    // AUT still holds the fixture's 1300 after four refused confirms.
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("MIN"), kANYIMES, QStringLiteral("202407"), QStringLiteral("AUT")).toDouble(),
                     1300);
}

// A value no published table holds is refused before it is stored: the stored
// row keeps its value, and the program would not start on the table otherwise.
TEST_F(Editors, ImpossibleValuesAreRefusedAndTheStoredRowKeepsItsValue)
{
    struct Caso {
        DefinicionTabla definicion;
        const char* campo;
        const char* texto;
        const char* mensaje;
    };
    // Two levels of message: parse errors name the field's label, while table checks name the
    // table, row and field. 1E308 fails parsing, while 40000 and 103330 fail the comparison with
    // neighbouring rows.
    const Caso casos[] = {
        {DefinicionMIN(), "GEN", "-500", "Rég. General: \"-500\" no puede ser negativo"},
        {DefinicionMIN(), "GEN", "0", "tabla MIN, fila 202407, campo GEN: 0 no es un valor posible"},
        {DefinicionMIN(), "TOPE", "40000", "tabla MIN, fila 202407, campo TOPE: 40000 está fuera del rango de las filas vecinas"},
        {DefinicionPENSIONES(), "PENMAX", "-1", "Pensión máxima: \"-1\" no puede ser negativo"},
        {DefinicionPENSIONES(), "PENMAX", "", "tabla PENSIONES, fila 202401, campo PENMAX: falta el valor"},
        {DefinicionPENSIONES(), "JUB65CC", "1E308", "Con 65 años: (con cónyuge a cargo): \"1E308\" no es un número"},
        {DefinicionPENSIONES(), "JUB65CC", "103330", "tabla PENSIONES, fila 202401, campo JUB65CC: 103330 está fuera del rango de las filas vecinas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        const QString tabla = c.definicion.tabla;
        const QString campo = QString::fromLatin1(c.campo);
        EditorMensual ed(*bd, c.definicion);
        // The row the editor opened on (202407 for MIN, 202401 for PENSIONES, as the messages
        // show) is where the stored value is compared.
        const QString clave = ed.texto(kANYIMES);
        const QVariant antes = enFichero(tabla, kANYIMES, clave, campo);
        ed.modificar();
        const ResultadoRegla r = ed.confirmar({{campo, QString::fromLatin1(c.texto)}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r->campo, Campo::ColumnaTabla);
        EXPECT_EQ(r->columna, campo);
        EXPECT_EQ(ed.estado(), EditorFichas::Estado::Edicion);
        EXPECT_EQ(enFichero(tabla, kANYIMES, clave, campo), antes);
    }
}

TEST_F(Editors, AnExistingMonthIsRefusedWithTheTablesMessageAndTheEditKept)
{
    struct Caso {
        DefinicionTabla definicion;
        const char* campo;
        const char* mensaje;
    };
    // Each message is the table's own text, asserted character for character.
    const Caso casos[] = {
        {DefinicionMIN(), "GEN", "ERROR: Este años ya existe"},
        {DefinicionPENSIONES(), "PENMAX", "ERROR: Esta fecha ya existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.definicion.tabla.toStdString());
        const QString tabla = c.definicion.tabla;
        const QString campo = QString::fromLatin1(c.campo);
        EditorMensual ed(*bd, c.definicion);
        // 201401 already exists in both tables; its value and the row count must survive the
        // refused insert.
        const QVariant antes = enFichero(tabla, kANYIMES, QStringLiteral("201401"), campo);
        const int filas = filasEnFichero(tabla);
        ed.nuevo();
        ed.ponerDesde(1, 2014);
        const ResultadoRegla r = ed.confirmar({{campo, QStringLiteral("999")}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r->campo, Campo::MesFila);
        EXPECT_EQ(ed.estado(), EditorFichas::Estado::Edicion);
        // The refused new row stays new and keeps the typed 999.
        EXPECT_TRUE(ed.nueva());
        EXPECT_EQ(ed.texto(campo), QStringLiteral("999"));
        EXPECT_EQ(filasEnFichero(tabla), filas);
        EXPECT_EQ(enFichero(tabla, kANYIMES, QStringLiteral("201401"), campo), antes);

        // Moved to a free month, the same row goes in.
        ed.ponerDesde(2, 2014);
        // The pending 999 is still held, so confirming with no changes stores it under 201402.
        EXPECT_FALSE(ed.confirmar({}));
        EXPECT_EQ(filasEnFichero(tabla), filas + 1);
        EXPECT_DOUBLE_EQ(enFichero(tabla, kANYIMES, QStringLiteral("201402"), campo).toDouble(), 999);
    }
}

TEST_F(Editors, NewCpiYearFollowsTheLastAndNeedsAPublishedJanuary)
{
    EditorIPC ed(*bd, QStringLiteral("IPC21"));
    // The last stored CPI year is 2027, so nuevo proposes 2028 with every status "E" and no
    // values.
    EXPECT_EQ(ed.texto(QStringLiteral("ANY")), QStringLiteral("2027"));
    ed.nuevo();
    EXPECT_EQ(ed.texto(QStringLiteral("ANY")), QStringLiteral("2028"));
    for (const char* c : {"CGEN", "CJUN", "CDES"})
        EXPECT_EQ(ed.texto(QLatin1String(c)), QStringLiteral("E"));
    EXPECT_TRUE(ed.texto(QStringLiteral("GEN")).isEmpty());

    // Whatever the other months hold, an estimated January is refused.
    const ResultadoRegla r = ed.confirmar({{QStringLiteral("GEN"), QStringLiteral("123,4")},
                                           {QStringLiteral("CFEB"), QStringLiteral("D")},
                                           {QStringLiteral("CDES"), QStringLiteral("P")}});
    ASSERT_TRUE(r);
    // The refusal points at GEN even though CFEB and CDES are set; only January's status decides
    // here.
    EXPECT_EQ(r->mensaje, QStringLiteral("Debe haber al menos un mes con ipc definitivo o provisional"));
    EXPECT_EQ(r->campo, Campo::ColumnaTabla);
    EXPECT_EQ(r->columna, QStringLiteral("GEN"));
    EXPECT_EQ(ed.estado(), EditorFichas::Estado::Edicion);
    EXPECT_FALSE(enFichero(QStringLiteral("IPC21"), QStringLiteral("ANY"), 2028, QStringLiteral("GEN")).isValid());

    // poner checks a single field at once and accepts only the letters E, P and D.
    const ResultadoRegla estado = ed.poner(QStringLiteral("CGEN"), QStringLiteral("X"));
    ASSERT_TRUE(estado);
    EXPECT_EQ(estado->mensaje, QStringLiteral("Estado de Enero: \"X\" no es ninguno de: E, P, D"));

    EXPECT_FALSE(ed.confirmar({{QStringLiteral("CGEN"), QStringLiteral("P")}}));
    EXPECT_DOUBLE_EQ(enFichero(QStringLiteral("IPC21"), QStringLiteral("ANY"), 2028, QStringLiteral("GEN")).toDouble(), 123.4);
    // status[1], February, holds the "D" sent with the refused confirm, so that pending edit
    // outlived the refusal.
    EXPECT_EQ(bd->lastCpiYear(QStringLiteral("IPC21"))->status[1], QStringLiteral("D"));
    EXPECT_EQ(ed.texto(QStringLiteral("ANY")), QStringLiteral("2028"));
    EXPECT_EQ(ed.texto(QStringLiteral("GEN")), QStringLiteral("123,4"));

    // Cancel goes back to the last year and leaves the row as stored.
    ed.primero();
    ed.modificar();
    ed.poner(QStringLiteral("GEN"), QStringLiteral("1"));
    ed.cancelar();
    EXPECT_EQ(ed.texto(QStringLiteral("ANY")), QStringLiteral("2028"));
    // The 2021 value is still 95, so the modification made before cancel was never written.
    EXPECT_DOUBLE_EQ(bd->cpiYear(QStringLiteral("IPC21"), 2021)->value[0].value(), 95);
}

TEST_F(Editors, AChangedMinimumReachesTheFillToolAtOnce)
{
    const refdata::EstimaLinealRow estimaciones = bd->estimates().value();
    Minimos minimos(*bd, estimaciones);
    // Minimos is built once, before the edits; each later PonerMinimo call shows what that same
    // object returns after the editor's change.
    EXPECT_EQ(minimos.PonerMinimo(QStringLiteral("202409"), kTipoGeneral, true, true), QStringLiteral(" 1200,00E"));

    EditorMensual ed(*bd, DefinicionMIN());
    ed.modificar();
    ASSERT_FALSE(ed.confirmar({{QStringLiteral("GEN"), QStringLiteral("1250")}}));
    EXPECT_EQ(minimos.PonerMinimo(QStringLiteral("202409"), kTipoGeneral, true, true), QStringLiteral(" 1250,00E"));

    ed.nuevo();
    ed.ponerDesde(9, 2024);
    // The new 202409 row now governs 202409 instead of 202407.
    ASSERT_FALSE(ed.confirmar({{QStringLiteral("GEN"), QStringLiteral("1260")}}));
    EXPECT_EQ(minimos.PonerMinimo(QStringLiteral("202409"), kTipoGeneral, true, true), QStringLiteral(" 1260,00E"));

    // Deleting the 202409 row brings back the 202407 amount.
    ASSERT_FALSE(ed.borrar());
    EXPECT_EQ(minimos.PonerMinimo(QStringLiteral("202409"), kTipoGeneral, true, true), QStringLiteral(" 1250,00E"));
}

TEST_F(Editors, AFailedWriteLeavesTheTableAsItWasAndSaysSo)
{
    EditorMensual ed(*bd, DefinicionPENSIONES());
    // From here every write to PENSIONES fails with the fixture's error text, which the message
    // must carry after its fixed opening.
    fallarEscrituras(QStringLiteral("PENSIONES"));

    ed.modificar();
    const ResultadoRegla r = ed.confirmar({{QStringLiteral("PENMAX"), QStringLiteral("3100")}});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->mensaje.startsWith(QStringLiteral("No se ha podido grabar en la tabla PENSIONES; no se ha cambiado nada.")))
        << r->mensaje.toStdString();
    EXPECT_TRUE(r->mensaje.contains(QStringLiteral("disco lleno")));
    EXPECT_EQ(ed.estado(), EditorFichas::Estado::Edicion);
    EXPECT_EQ(ed.texto(QStringLiteral("PENMAX")), QStringLiteral("3100"));
    // The stored row keeps 3000 while the editor shows the typed 3100 until cancel.
    EXPECT_DOUBLE_EQ(bd->lastPensions()->PENMAX.value(), 3000);
    ed.cancelar();
    EXPECT_EQ(ed.texto(QStringLiteral("PENMAX")), QStringLiteral("3000"));

    // Deleting fails the same way; the file and the model both keep three rows.
    const ResultadoRegla borrado = ed.borrar();
    ASSERT_TRUE(borrado);
    EXPECT_EQ(filasEnFichero(QStringLiteral("PENSIONES")), 3);
    EXPECT_EQ(ed.modelo().rowCount(), 3);
}

TEST_F(Editors, PensionRowsSwapSoviForTheNonContributoryAmountsIn2013)
{
    EXPECT_TRUE(MuestraSOVI(QStringLiteral("201212")));
    EXPECT_FALSE(MuestraSOVI(QStringLiteral("201301")));

    EditorMensual ed(*bd, DefinicionPENSIONES());
    ed.primero();
    EXPECT_EQ(ed.texto(QStringLiteral("SOVI")), QStringLiteral("400"));
    ed.modificar();
    const ResultadoRegla r = ed.poner(QStringLiteral("INCAPTOTM60UNI"), QStringLiteral("x"));
    ASSERT_TRUE(r);
    // The message uses the field's label, not its column name.
    EXPECT_EQ(r->mensaje, QStringLiteral("Total derif E.C. menor de 60 años (Unipersonal): \"x\" no es un número"));
}

TEST_F(Editors, CorrectionIndexGridChecksEveryCellAndKey)
{
    ModeloTabla modelo(*bd, DefinicionINDICOR());
    QStringList rechazos;
    // Each refused cell emits rechazado with its message, collected here in order.
    QObject::connect(&modelo, &ModeloTabla::rechazado, [&](const QString& m) { rechazos << m; });
    const int ene = modelo.fieldIndex(QStringLiteral("ENE"));
    const int desde = modelo.fieldIndex(QStringLiteral("DESDE"));
    EXPECT_EQ(modelo.headerData(desde, Qt::Horizontal).toString(), QStringLiteral("DESDE"));
    EXPECT_EQ(modelo.data(modelo.index(0, ene)).toString(), QStringLiteral("1,5"));

    // A refused cell returns false and keeps its old value; BASE "IPC2021" is refused as well.
    EXPECT_FALSE(modelo.setData(modelo.index(0, ene), QStringLiteral("uno")));
    EXPECT_EQ(rechazos, QStringList{QStringLiteral("ENE: \"uno\" no es un número")});
    EXPECT_EQ(modelo.data(modelo.index(0, ene)).toString(), QStringLiteral("1,5"));
    EXPECT_FALSE(modelo.setData(modelo.index(0, modelo.fieldIndex(QStringLiteral("BASE"))), QStringLiteral("IPC2021")));

    // A new row: refused while its month is missing or repeated.
    const int nueva = modelo.anyadirFila(modelo.registroNuevo());
    // The fixture grid holds one stored row, so the new one gets index 1.
    ASSERT_EQ(nueva, 1);
    EXPECT_TRUE(modelo.esNueva(nueva));
    ResultadoRegla r = modelo.guardar();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("DESDE: \"\" no es un mes de la forma aaaamm"));
    EXPECT_TRUE(modelo.setData(modelo.index(nueva, desde), QStringLiteral("200201")));
    r = modelo.guardar();
    ASSERT_TRUE(r);
    // 200201 is the stored row's month, so the duplicate check refuses it and nothing is written.
    EXPECT_EQ(r->mensaje, QStringLiteral("ERROR: Esta fecha ya existe"));
    EXPECT_EQ(filasEnFichero(QStringLiteral("INDICOR")), 1);

    // Deleting that unsaved row leaves the stored row of the same month.
    EXPECT_FALSE(modelo.borrarFila(nueva));
    EXPECT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(filasEnFichero(QStringLiteral("INDICOR")), 1);

    const int otra = modelo.anyadirFila(modelo.registroNuevo());
    EXPECT_TRUE(modelo.setData(modelo.index(otra, desde), QStringLiteral("202501")));
    EXPECT_TRUE(modelo.setData(modelo.index(otra, modelo.fieldIndex(QStringLiteral("BASE"))), QStringLiteral("IPC16")));
    EXPECT_TRUE(modelo.setData(modelo.index(otra, ene), QStringLiteral("2,25")));
    // A full row with an unused month saves, and lastIndicor then returns it.
    EXPECT_FALSE(modelo.guardar());
    EXPECT_EQ(bd->lastIndicor()->BASE, QStringLiteral("IPC16"));
    EXPECT_DOUBLE_EQ(bd->lastIndicor()->K[0], 2.25);
}

TEST_F(Editors, AStoredRowWithAMalformedKeyDoesNotBlockTheOthers)
{
    auto tablas = qvtest::tablasMantenimiento();
    // The first data row's DESDE has only four digits, a key that fails the yyyymm check.
    tablas[QStringLiteral("INDICOR")] = QStringLiteral(
        "BASE,DESDE,ENE,FEB,MAR,ABR,MAY,JUN,JUL,AGO,SET,OCT,NOV,DIC\n"
        "IPC21,2002,1,1,1,1,1,1,1,1,1,1,1,1\n"
        "IPC21,200301,1,1,1,1,1,1,1,1,1,1,1,1\n");
    abrir(tablas);
    ModeloTabla modelo(*bd, DefinicionINDICOR());
    // Row 1 is the well-formed 200301 row; saving it succeeds despite row 0's key.
    ASSERT_TRUE(modelo.setData(modelo.index(1, modelo.fieldIndex(QStringLiteral("ENE"))), QStringLiteral("2")));
    EXPECT_FALSE(modelo.guardar());
    EXPECT_DOUBLE_EQ(bd->lastIndicor()->K[0], 2);
}

/*
 * Tests the reading and writing of case files. AbrirSupuesto fills a Supuesto from a .BCO file and
 * reports warnings in an Apertura, while Grabar writes a case back and returns an error text only
 * on failure. The fixture gives each test a temporary folder, a default Configuracion and an empty
 * Supuesto, and passes the fixed date kHoy, so ages and update dates do not depend on the day the
 * tests run. Fixtures of the current and previous layouts are read field by field, the writer is
 * compared byte for byte with a fixture, and damaged, later-version and failing cases are checked
 * for their messages. Validation before saving, the window title and the header read used by the
 * search close the file.
 */
#include "cases/fichero.h"
#include "cases/nuevo.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qv;

namespace {

// The date every open and save here is given as today; a save stamps it as the update date.
const QDate kHoy(2024, 3, 10);

// Builds the path of a fixture file from QV_FIXTURES_DIR, a string literal pasted in at compile
// time.
QString fixture(const char* name)
{
    return QStringLiteral(QV_FIXTURES_DIR "/cases/") + QLatin1String(name);
}

// A failed open adds a non-fatal failure naming the path, and the bytes returned are then whatever
// readAll gives.
QByteArray contenido(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

class CaseFile : public ::testing::Test {
protected:
    // Opens into the fixture's own caso, so each test reads the result from caso afterwards.
    Apertura abrir(const QString& path) { return AbrirSupuesto(caso, path, config, kHoy); }

    QTemporaryDir dir;
    Configuracion config;
    Supuesto caso;
};

}  // namespace

TEST_F(CaseFile, ReadsEveryFieldOfTheCurrentLayout)
{
    const Apertura a = abrir(fixture("actual_completo.BCO"));
    // On failure, the warnings are joined into the failure message.
    ASSERT_TRUE(a.leido) << a.avisos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(a.avisos.isEmpty());
    EXPECT_EQ(caso.numexp, QStringLiteral("EXP-2024/0031"));
    EXPECT_EQ(caso.Nombre, QStringLiteral("José Pérez Núñez, Mª Ángeles"));
    EXPECT_EQ(caso.Observaciones2, QStringLiteral("Revisar años €"));
    EXPECT_EQ(caso.FNac.texto(), QStringLiteral("14/05/1958"));
    EXPECT_EQ(caso.FHCau.texto(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(caso.ComboRegimen, 1);
    EXPECT_EQ(caso.UltMes.texto(), QStringLiteral("01/2024"));
    EXPECT_EQ(caso.PrimMes.texto(), QStringLiteral("02/1999"));
    EXPECT_EQ(caso.NumMeses, 300);  // the file's months, not the table's
    EXPECT_EQ(caso.SinAct, 24);
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("322,0000"));
    EXPECT_EQ(caso.ComboMinReg, 2);
    EXPECT_TRUE(caso.Mutualista);
    EXPECT_TRUE(caso.CKConyuge);
    EXPECT_EQ(caso.Cese, 1);
    EXPECT_EQ(caso.legislacion, Legislacion::L27);
    EXPECT_TRUE(caso.REMar);
    EXPECT_EQ(caso.EditCoefREM.texto(), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(caso.LPA, 4.5);
    EXPECT_DOUBLE_EQ(caso.LComp.value(), 12.75);
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("11"));
    EXPECT_EQ(caso.ESumCar.texto(), QStringLiteral("abc"));
    EXPECT_EQ(caso.ComboSitFamiliar, 1);
    EXPECT_TRUE(caso.CKMili);
    EXPECT_EQ(caso.EditMili.texto(), QStringLiteral("300"));
    EXPECT_EQ(caso.R65L27, 2);
    EXPECT_EQ(caso.Mas65L27, 3);
    EXPECT_TRUE(caso.CKCompMat);
    EXPECT_EQ(caso.EditNumHijos.texto(), QStringLiteral("3"));  // "03" in the file
    EXPECT_DOUBLE_EQ(caso.ImporteCompGI, 123.45);
    EXPECT_EQ(caso.ENumHijos.texto(), QStringLiteral("2"));
    EXPECT_EQ(caso.ECotDiasCH.texto(), QStringLiteral("540"));
    // Months count from 1, and a base keeps its text as stored, leading space included.
    EXPECT_EQ(caso.Bases[1].texto(), QStringLiteral(" 1001,00"));
    // Month 300 is the last of the file's 300 months; month 301, beyond it, is left empty.
    EXPECT_EQ(caso.TipoBase[300], TipoBaseMes::rellena(1));
    EXPECT_EQ(caso.MonedaBase[300], MonedaMes::pesetas());
    EXPECT_TRUE(caso.Bases[301].texto().isEmpty());
    EXPECT_EQ(caso.TipoBase[301], TipoBaseMes());
    EXPECT_EQ(caso.EPensionF.texto(), QStringLiteral("1.650,00"));
    EXPECT_EQ(caso.EAnyPen, 2024);
    // NombreFichero takes only the file's name, without its folder.
    EXPECT_EQ(caso.NombreFichero, QStringLiteral("actual_completo.BCO"));
    EXPECT_FALSE(caso.Modificado);
    // After opening, the case is not marked as changed, and the remembered last month equals the
    // one read.
    EXPECT_EQ(caso.UltMesMemoria.texto(), caso.UltMes.texto());
}

// The writer against the independently written fixture: every byte the reader
// takes back must be the same. Fields written but never read are left out.
TEST_F(CaseFile, WriterPutsEveryFieldWhereTheLayoutSays)
{
    const QByteArray original = contenido(fixture("actual_completo.BCO"));
    ASSERT_TRUE(abrir(fixture("actual_completo.BCO")).leido);
    const QString copia = dir.filePath(QStringLiteral("copia.BCO"));
    // Grabar returns an empty optional on success, so ASSERT_FALSE is the success check.
    ASSERT_FALSE(Grabar(caso, copia, kHoy));
    QByteArray escrito = contenido(copia);
    // A file of the current layout is exactly 6470 bytes.
    ASSERT_EQ(escrito.size(), 6470);
    struct Rango {
        int desde, largo;
    };
    // age, regulatory base and pension shown, withholding and net amount
    for (const Rango r : {Rango{115, 3}, Rango{368, 22}, Rango{418, 22}}) {
        // Bytes 115 to 117 and the two 22-byte runs at 368 and 418 are taken from the fixture.
        // That leaves only bytes the reader takes back to be compared.
        escrito.replace(r.desde, r.largo, original.mid(r.desde, r.largo));
    }
    // The ASSERT stops at the first differing byte and names its offset.
    for (int i = 0; i < escrito.size(); ++i)
        ASSERT_EQ(escrito[i], original[i]) << "byte " << i;
    // Saving under a new name makes that name the case's file name.
    EXPECT_EQ(caso.NombreFichero, QStringLiteral("copia.BCO"));
}

TEST_F(CaseFile, RoundTripOfAFullCaseIsExact)
{
    // Starts from the defaults Nuevo sets, then fills fields whose stored text is awkward: letters
    // outside ASCII, a third with no short decimal, an empty optional, and unusual per-month
    // codes.
    Nuevo(caso, config, kHoy);
    caso.numexp = QStringLiteral("Ñ-2024");
    caso.Nombre = QStringLiteral("Íñigo Güell Çà");
    caso.FNac = FechaIndicada::leer(QStringLiteral("01/01/1960"));
    caso.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2024"));
    caso.DesdeMes = 0;
    caso.DesdeAny = 2024;
    caso.UltMes = MesIndicado::leer(QStringLiteral("01/2024"));
    caso.NumMeses = 420;
    caso.PrimMes = MesIndicado::leer(QStringLiteral("02/1989"));
    caso.SinAct = 3;
    caso.Divisor = NumeroIndicado::leer(QStringLiteral("486,5000"));
    caso.legislacion = Legislacion::L40;
    caso.CKAplicaL40 = true;
    caso.R65L40 = 3;
    caso.Mas65L40 = 2;
    caso.ValeMasde65 = true;
    caso.Mas65 = 5;
    caso.LPA = 1.0 / 3.0;
    caso.LComp.reset();
    caso.LPensionFinal = 2345.67;
    caso.CKCompMat = true;
    caso.EditNumHijos = NumeroIndicado(4);
    caso.ImporteCompGI = 987.6;
    for (int k = 1; k <= 420; ++k) {
        // Each base is k × 10, right-aligned in eight characters, so month 3 is "      30".
        caso.Bases[k] = NumeroIndicado::leer(QStringLiteral("%1").arg(k * 10, 8));
        // Every third month gets a fill code equal to the last digit of k (month 6 gets 6), and
        // the other months get none. Odd months are in euros, even months in pesetas.
        caso.TipoBase[k] = k % 3 ? TipoBaseMes() : TipoBaseMes::rellena(k % 10);
        caso.MonedaBase[k] = k % 2 ? MonedaMes::euros() : MonedaMes::pesetas();
    }
    caso.MonedaBase[7] = MonedaMes::leer(u"X");  // no currency: kept for the calculation to refuse
    caso.MonedaBase[8] = MonedaMes();
    // Month 9 would have had code 9; here it is overwritten with raw text.
    caso.TipoBase[9] = TipoBaseMes::leer(QStringLiteral(" 3"));  // not as the fill writes it
    const QString path = dir.filePath(QStringLiteral("vuelta.BCO"));
    ASSERT_FALSE(Grabar(caso, path, kHoy));

    Supuesto leido;
    ASSERT_TRUE(AbrirSupuesto(leido, path, config, kHoy).leido);
    EXPECT_EQ(leido.numexp, caso.numexp);
    EXPECT_EQ(leido.Nombre, caso.Nombre);
    EXPECT_EQ(leido.NumMeses, 420);
    EXPECT_EQ(leido.PrimMes.texto(), QStringLiteral("02/1989"));
    EXPECT_EQ(leido.SinAct, 3);
    EXPECT_EQ(leido.Divisor.texto(), QStringLiteral("486,5000"));
    EXPECT_EQ(leido.legislacion, Legislacion::L40);
    EXPECT_TRUE(leido.CKAplicaL40);
    EXPECT_EQ(leido.R65L40, 3);
    EXPECT_EQ(leido.Mas65L40, 2);
    EXPECT_TRUE(leido.ValeMasde65);
    EXPECT_EQ(leido.Mas65, 5);
    EXPECT_DOUBLE_EQ(leido.LPA, 0.33333333);  // its general text cut to the field's 10 characters
    // An empty LComp is read back as 0.
    EXPECT_DOUBLE_EQ(leido.LComp.value(), 0);
    EXPECT_DOUBLE_EQ(leido.LPensionFinal.value(), 2345.67);
    EXPECT_TRUE(leido.CKCompMat);
    EXPECT_EQ(leido.EditNumHijos.texto(), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(leido.ImporteCompGI, 987.6);
    // The save stamped kHoy as the update date.
    EXPECT_EQ(leido.FUAct.texto(), QStringLiteral("10/03/2024"));
    for (int k = 1; k <= 420; ++k) {
        // Each ASSERT stops at the first differing month and names it.
        ASSERT_EQ(leido.Bases[k], caso.Bases[k]) << k;
        ASSERT_EQ(leido.TipoBase[k], caso.TipoBase[k]) << k;
        ASSERT_EQ(leido.MonedaBase[k], caso.MonedaBase[k]) << k;
    }
    EXPECT_EQ(leido.MonedaBase[7].texto(), QStringLiteral("X"));
    EXPECT_EQ(leido.TipoBase[9].texto(), QStringLiteral(" 3"));
    EXPECT_EQ(leido.TipoBase[9].relleno(), 3);  // the grid reads type 3 in it
    EXPECT_FALSE(leido.TipoBase[9].es(3));
}

// The options of the law in force from 2022 take characters 17 to 20 of the
// complement block, which older files hold as spaces.
TEST_F(CaseFile, OptionsOf2022LiveInTheComplementBlock)
{
    ASSERT_TRUE(abrir(fixture("actual_completo.BCO")).leido);
    EXPECT_EQ(caso.RDemora, kDemoraPorcentaje);
    EXPECT_FALSE(caso.CKLagunasDT41);
    EXPECT_FALSE(caso.CKSubsidio208);
    EXPECT_FALSE(caso.CKDT34_3);
    EXPECT_DOUBLE_EQ(caso.ImporteCompGI, 123.45);  // the characters before them are untouched

    // The block's length byte is at offset 539, so its text starts at 540.
    constexpr int kBloque = 539 + 1;  // the block's text after its length byte
    struct Caso {
        int demora;
        bool lagunas;
        bool subsidio;
        bool dt34;
        const char* caracteres;
    };
    // Each case pairs the four options with the characters expected. The first character is a
    // space, "1" or "2" for kDemoraPorcentaje, kDemoraTantoAlzado and kDemoraMixta. The next three
    // characters are "S" or a space for the lagunas, subsidio and DT 34ª.3 options.
    const Caso casos[] = {
        {kDemoraPorcentaje, false, false, false, "    "},
        {kDemoraTantoAlzado, false, false, false, "1   "},
        {kDemoraMixta, true, false, false, "2S  "},
        {kDemoraPorcentaje, false, true, false, "  S "},
        {kDemoraPorcentaje, false, false, true, "   S"},  // DT 34ª.3
    };
    const QString path = dir.filePath(QStringLiteral("opciones.BCO"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caracteres);
        caso.RDemora = c.demora;
        caso.CKLagunasDT41 = c.lagunas;
        caso.CKSubsidio208 = c.subsidio;
        caso.CKDT34_3 = c.dt34;
        ASSERT_FALSE(Grabar(caso, path, kHoy));
        const QByteArray bytes = contenido(path);
        // The first 16 characters of the block, which hold the fields ahead of the options, must
        // not change whatever the options are.
        EXPECT_EQ(bytes.mid(kBloque, 16), QByteArray("S030123,45020540"));
        EXPECT_EQ(bytes.mid(kBloque + 16, 4), QByteArray(c.caracteres));
        // The 30 characters after the options stay spaces.
        EXPECT_EQ(bytes.mid(kBloque + 20, 30), QByteArray(30, ' '));

        // Reading the file back gives the same four options.
        Supuesto leido;
        ASSERT_TRUE(AbrirSupuesto(leido, path, config, kHoy).leido);
        EXPECT_EQ(leido.RDemora, c.demora);
        EXPECT_EQ(leido.CKLagunasDT41, c.lagunas);
        EXPECT_EQ(leido.CKSubsidio208, c.subsidio);
        EXPECT_EQ(leido.CKDT34_3, c.dt34);
    }
}

TEST_F(CaseFile, PreviousLayoutOpensWithItsWarningAndItsDefaults)
{
    const QString path = fixture("v5_sin_nacimiento.BCO");
    const Apertura a = abrir(path);
    ASSERT_TRUE(a.leido) << a.avisos.join(QLatin1Char('|')).toStdString();
    // The previous layout is recognised and opens with a single warning.
    EXPECT_EQ(a.formato, FormatoFicha::V5);
    EXPECT_EQ(a.avisos, QStringList{QStringLiteral(
                            "Este supuesto es de una versión anterior: 6.9.99\n\r"
                            "Si lo guarda con el mismo nombre no podrá recuperarlo\n\r"
                            "con una versión anterior del programa.")});
    // Age 63 at 29/02/2024: 29/02/1961 does not exist.
    EXPECT_EQ(caso.FNac.texto(), QStringLiteral("01/03/1961"));
    // The old layout lacks these fields, and the reader fills them in.
    EXPECT_EQ(caso.legislacion, Legislacion::L40);
    EXPECT_TRUE(caso.CKAplicaL40);  // event from 2013 on
    EXPECT_EQ(caso.R65L40, 2);
    EXPECT_EQ(caso.Mas65L40, 2);
    EXPECT_EQ(caso.EditAnysCotL40.texto(), QStringLiteral("32"));
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("10"));
    EXPECT_EQ(caso.ESumCar.texto(), QStringLiteral("0"));
    EXPECT_EQ(caso.ComboSitFamiliar, 1);
    EXPECT_EQ(caso.NumMeses, 180);
    // All 180 months are read, the last one with its stored text.
    EXPECT_EQ(caso.Bases[180].texto(), QStringLiteral("  900,00"));
}

TEST_F(CaseFile, AFileOfALaterProgramIsNotTakenForAnEarlierOne)
{
    // "10.0.0" sorts below "7.0.00" as text, yet it is a later program: its
    // layout is unknown here, and the case on screen stays as it was.
    Nuevo(caso, config, kHoy);
    caso.Nombre = QStringLiteral("El caso abierto");
    const Apertura a = abrir(fixture("version_10.BCO"));
    EXPECT_FALSE(a.leido);
    EXPECT_EQ(a.avisos, QStringList{QStringLiteral("Este supuesto es de una versión posterior del programa: 10.0.0\n\r"
                                                   "Actualice el programa para poder abrirlo.")});
    // The refused open leaves the case's fields untouched.
    EXPECT_EQ(caso.Nombre, QStringLiteral("El caso abierto"));

    struct Caso {
        const char* version;
        bool posterior;
    };
    // Versions compare part by part as numbers against 7.7.13: 7.10.0 is above it, and "8" needs
    // no further parts. 7.7.13 itself, lower versions, an empty text and "7.x" are not taken as
    // later.
    const Caso versiones[] = {{"10.0.0", true}, {"7.7.14", true}, {"7.10.0", true}, {"8", true}, {"7.7.13", false},
                              {"7.7.9", false}, {"6.9.99", false}, {"7.0.00", false}, {"", false}, {"7.x", false}};
    for (const Caso& v : versiones)
        EXPECT_EQ(versionPosterior(QLatin1String(v.version)), v.posterior) << v.version;
}

TEST_F(CaseFile, AnEmptyFileOrOneWithoutVersionSaysSoAndNothingElse)
{
    // An empty file gets its own message.
    EXPECT_EQ(abrir(fixture("vacio.BCO")).avisos,
              QStringList{QStringLiteral("Error final de archivo: el supuesto está vacío")});

    const QString sinVersion = dir.filePath(QStringLiteral("sin_version.BCO"));
    // The first byte, the version's length, is zero, so there is no version text.
    qvtest::writeFile(sinVersion, QByteArray(6417, '\0'));
    const Apertura a = abrir(sinVersion);
    EXPECT_FALSE(a.leido);
    // Without a version, the message is the general read failure with the path.
    EXPECT_EQ(a.avisos, QStringList{QStringLiteral("Fallo en la lectura: ") + sinVersion});
}

TEST_F(CaseFile, LastMonthAfterTheCausingEventFailsToOpen)
{
    const QString path = fixture("actual_periodo_posterior.BCO");
    // The file's last month falls after the causing event, and the reader refuses it as a read
    // failure.
    const Apertura a = abrir(path);
    EXPECT_FALSE(a.leido);
    EXPECT_EQ(a.avisos, QStringList{QStringLiteral("Fallo en la lectura: ") + path});
    // A failed open sets no file name, so the title still shows a new case.
    EXPECT_TRUE(caso.NombreFichero.isEmpty());
    EXPECT_EQ(TituloVentana(caso, false), QStringLiteral("Cálculo de bases reguladoras    [Nuevo]"));
}

TEST_F(CaseFile, DamagedFilesAreRefusedCleanly)
{
    const QByteArray bueno = contenido(fixture("actual_completo.BCO"));
    QByteArray largoExcesivo = bueno;
    // Texts are stored after a length byte, and byte 29 is Nombre's.
    largoExcesivo[29] = char(46);  // Nombre holds 45 characters at most
    // All 0xff bytes after a well-formed version, so only the version reads right.
    QByteArray sinSentido(6470, '\xff');
    sinSentido.replace(0, 7, QByteArray("\x06" "7.7.13"));
    QByteArray numMesesEnorme = bueno;
    // Offsets 316 to 319 hold the month count as a length byte and its text; "999" is a count the
    // reader refuses.
    numMesesEnorme.replace(316, 4, QByteArray("\x03" "999"));
    struct Caso {
        const char* nombre;
        QByteArray datos;
        const char* mensaje;  // the last message shown
    };
    const Caso casos[] = {
        {"vacio.BCO", QByteArray(), "Error final de archivo"},
        {"truncado.BCO", bueno.left(6000), "Fallo en la lectura: "},
        {"sobrante.BCO", bueno + QByteArray(10, 'x'), "Fallo en la lectura: "},
        {"largo.BCO", largoExcesivo, "Fallo en la lectura: "},
        {"basura.BCO", sinSentido, "Fallo en la lectura: "},
        {"meses.BCO", numMesesEnorme, "Fallo en la lectura: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString path = dir.filePath(QLatin1String(c.nombre));
        qvtest::writeFile(path, c.datos);
        const Apertura a = abrir(path);
        EXPECT_FALSE(a.leido);
        ASSERT_FALSE(a.avisos.isEmpty());
        EXPECT_TRUE(a.avisos.last().startsWith(QString::fromUtf8(c.mensaje))) << a.avisos.last().toStdString();
        // None of the failed opens sets a file name.
        EXPECT_TRUE(caso.NombreFichero.isEmpty());
    }
    // A missing file has a message of its own.
    EXPECT_EQ(abrir(dir.filePath(QStringLiteral("no.BCO"))).avisos, QStringList{QStringLiteral("Este supuesto no existe")});
}

TEST_F(CaseFile, FailedSaveKeepsTheOldFileAndTheUnsavedMark)
{
    const QString path = dir.filePath(QStringLiteral("caso.BCO"));
    qvtest::writeFile(path, "old contents");
    // guardarSeguro hands its writer a device. A false return after half a write must leave the
    // old file as it was.
    EXPECT_FALSE(guardarSeguro(path, [](QIODevice& d) {
        d.write(QByteArray(3000, 'n'));
        return false;  // the write broke half-way
    }));
    EXPECT_EQ(contenido(path), QByteArray("old contents"));
    // No extra file is left in the folder after the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("caso.BCO")});

    Nuevo(caso, config, kHoy);
    caso.Modificado = true;
    // A folder that does not exist makes Grabar fail with the write error.
    const auto error = Grabar(caso, dir.filePath(QStringLiteral("no/such/folder/x.BCO")), kHoy);
    EXPECT_EQ(error.value_or(QString()), QStringLiteral("Fallo en la escritura"));
    // The case stays marked as changed and without a file name, so its unsaved work is not taken
    // as saved.
    EXPECT_TRUE(caso.Modificado);
    EXPECT_TRUE(caso.NombreFichero.isEmpty());
}

TEST_F(CaseFile, PesetaResultIsKeptInEurosInTheFile)
{
    Nuevo(caso, config, kHoy);
    caso.CKTodoEuros = false;
    // "166.386" is read with the dot as a thousands separator, giving 166386 pesetas. At 166,386
    // pesetas to the euro, that is stored as 1000,00 euros.
    caso.EPensionF = NumeroIndicado::leer(QStringLiteral("166.386"));
    const QString path = dir.filePath(QStringLiteral("ptas.BCO"));
    ASSERT_FALSE(Grabar(caso, path, kHoy));
    EXPECT_EQ(caso.EPensionF.texto(), QStringLiteral("166.386"));  // the screen keeps pesetas
    Supuesto leido;
    ASSERT_TRUE(AbrirSupuesto(leido, path, config, kHoy).leido);
    EXPECT_EQ(leido.EPensionF.texto(), QStringLiteral("1000,00"));
    // Read back, the amount is in euros, and the case is marked as all euros.
    EXPECT_TRUE(leido.CKTodoEuros);
}

TEST_F(CaseFile, SavingRepairsOrRefusesItsInputs)
{
    Nuevo(caso, config, kHoy);
    // Sets up empty and non-numeric count fields, an invalid children count with its check box
    // ticked, and an empty birth date.
    caso.EditMesosCotL40 = NumeroIndicado();
    caso.ENumHijos = NumeroIndicado::leer(QStringLiteral("x"));
    caso.EditNumHijos = NumeroIndicado::leer(QStringLiteral("2a"));
    caso.CKCompMat = true;
    caso.FNac = FechaIndicada();
    // No error comes back. The count fields are set to "0", the check box is cleared, and the
    // empty birth date is kept as its mask.
    EXPECT_FALSE(ValidarParaGuardar(caso));
    EXPECT_EQ(caso.EditDiasCot.texto(), QStringLiteral("0"));
    EXPECT_EQ(caso.EditAnysCotL40.texto(), QStringLiteral("0"));
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("0"));
    EXPECT_EQ(caso.ENumHijos.texto(), QStringLiteral("0"));
    EXPECT_EQ(caso.ECotDiasCH.texto(), QStringLiteral("0"));
    EXPECT_EQ(caso.EditNumHijos.texto(), QStringLiteral("0"));
    EXPECT_FALSE(caso.CKCompMat);
    EXPECT_EQ(caso.FNac.texto(), QStringLiteral("  /  /    "));

    // campo receives the field an error refers to.
    Campo campo = Campo::Ninguno;
    caso.FNac = FechaIndicada::leer(QStringLiteral("31/02/1960"));
    EXPECT_EQ(ValidarParaGuardar(caso, &campo).value_or(QString()), QStringLiteral("Fecha de nacimiento inválida"));
    EXPECT_EQ(campo, Campo::FechaNacimiento);
    caso.FNac = FechaIndicada::leer(QStringLiteral("01/01/1960"));
    // An empty causing-event date is refused, though an empty birth date is accepted.
    caso.FHCau = FechaIndicada::leer(QStringLiteral("  /  /    "));
    EXPECT_EQ(ValidarParaGuardar(caso, &campo).value_or(QString()), QStringLiteral("Fecha del hecho causante inválida"));
    EXPECT_EQ(campo, Campo::HechoCausante);
}

TEST(WindowTitle, NewAndSavedCases)
{
    Supuesto caso;
    // A case without a file name shows as new, whatever the second argument.
    EXPECT_EQ(TituloVentana(caso, true), QStringLiteral("Cálculo de bases reguladoras    [Nuevo]"));
    caso.NombreFichero = QStringLiteral("García.BCO");
    caso.DirectorioFichero = QStringLiteral("/casos/");
    // The file name is shown without its extension; passing true adds its folder after "en".
    EXPECT_EQ(TituloVentana(caso, false), QStringLiteral("Cálculo de bases reguladoras    [García]"));
    EXPECT_EQ(TituloVentana(caso, true), QStringLiteral("Cálculo de bases reguladoras    [García]  en /casos/"));
}

TEST(CaseHeader, FieldsOfBothLayoutsForTheSearch)
{
    QFile actual(QStringLiteral(QV_FIXTURES_DIR "/cases/actual_completo.BCO"));
    ASSERT_TRUE(actual.open(QIODevice::ReadOnly));
    // leerCabecera reads the first kLargoCabecera bytes and returns the header's texts, with dates
    // as they are stored.
    const auto c = leerCabecera(actual.read(kLargoCabecera));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->VERSION, QStringLiteral("7.7.13"));
    EXPECT_EQ(c->NOMBRE, QStringLiteral("José Pérez Núñez, Mª Ángeles"));
    EXPECT_EQ(c->EDAD, QStringLiteral("65"));
    EXPECT_EQ(c->FHCAU, QStringLiteral("15/03/2024"));
    EXPECT_EQ(c->FCREA, QStringLiteral("02/02/2024"));
    EXPECT_EQ(c->FUACT, QStringLiteral("10/03/2024"));

    QFile v5(QStringLiteral(QV_FIXTURES_DIR "/cases/v5_sin_nacimiento.BCO"));
    ASSERT_TRUE(v5.open(QIODevice::ReadOnly));
    const auto a = leerCabecera(v5.read(kLargoCabecera));
    ASSERT_TRUE(a);
    // The previous-layout file has no birth date, and the header gives its empty mask as text.
    EXPECT_EQ(a->FNAC, QStringLiteral("  /  /    "));
    EXPECT_EQ(a->FCREA, QStringLiteral("01/02/2024"));
    EXPECT_EQ(a->FUACT, QStringLiteral("01/02/2024"));

    // Empty input, or a version followed by too few bytes, gives no header.
    EXPECT_FALSE(leerCabecera(QByteArray()));
    EXPECT_FALSE(leerCabecera(QByteArray("\x06" "7.7.13 short", 13)));
}

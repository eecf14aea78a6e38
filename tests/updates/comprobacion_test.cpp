/*
 * Tests the update check against a local HTTP server: parsing of the two-line version file, the
 * rule for what counts as news, how each server answer ends the check, and where the download
 * location comes from. The Comprobacion fixture gives each test a temporary folder that starts
 * with an older copy of the version file, plus a server that records every request line. Its
 * comprobar helper starts one check, waits in an event loop for the single terminada signal and
 * returns that result. Tests then compare the result's end, news flag and messages, the requests
 * made and what the copy now holds.
 */
#include "updates/comprobacion.h"

#include "refdata/refdata.h"
#include "support/servidor_http.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace qv;
using Fin = ResultadoComprobacion::Fin;

namespace {

// Expected as the last message of every download error, and as the only message when no answer
// arrives at all.
const QString kSinConexion = QStringLiteral(
    "¡¡¡ No se ha podido establecer conexión con internet !!!\n\r"
    "No es posible comprobar la existencia de actualizaciones\n\r"
    "Si quiere omitir esta comprobación. Desactive la opción\n\r"
    "Aviso actualizaciones.\n\r"
    "     (Archivo->Configuración->Actualizaciones)");

// Installed program and tables versions handed to each check; news means a published word greater
// than one of these.
const QString kPrograma = QStringLiteral("7.7.13");
const QString kTablas = QStringLiteral("2026.12.13");

// An older copy that, if it were read, would announce news.
const QByteArray kCopiaAnterior = "9.9.99 01/01/2030\r\n9999.99.99 01/01/2030\r\n";

// The constructor writes the older copy, so a test that never lets the check read a version file
// still finds kCopiaAnterior afterwards.
class Comprobacion : public ::testing::Test {
protected:
    Comprobacion() { qvtest::writeFile(copia(), kCopiaAnterior); }

    QString copia() const { return dir.filePath(QStringLiteral("Verquorv7.txt")); }

    QByteArray leerCopia() const
    {
        QFile f(copia());
        // An unopenable or missing copy reads as empty, so a deleted copy never compares equal to
        // kCopiaAnterior.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs one check to its end; the guard only stops a hung test.
    static ResultadoComprobacion comprobar(const QString& ubicacion, const QString& carpeta, int plazoMs = 0)
    {
        ComprobacionActualizaciones c(ubicacion, kPrograma, kTablas, carpeta);
        // With 0 the check keeps the time limit it sets itself; only the silent-server test
        // shortens it.
        if (plazoMs > 0)
            c.setPlazo(plazoMs);
        // Kept empty until terminada fires, so "never ended" differs from every real result.
        std::optional<ResultadoComprobacion> resultado;
        // Counts emissions so that a check that signals twice fails the count of exactly one.
        int veces = 0;
        QEventLoop bucle;
        QObject::connect(&c, &ComprobacionActualizaciones::terminada, &bucle, [&](const ResultadoComprobacion& r) {
            resultado = r;
            ++veces;
            bucle.quit();
        });
        c.comenzar();
        // The check must signal later from the event loop; a result already set here means
        // comenzar ended it synchronously.
        EXPECT_FALSE(resultado) << "the check must not end inside comenzar()";
        // Tied to bucle, so the guard timer is dropped with the loop and cannot fire into a later
        // test.
        QTimer::singleShot(60000, &bucle, &QEventLoop::quit);
        bucle.exec();
        // Delivers anything still queued, so a second terminada after quit is counted before veces
        // is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(veces, 1);
        // The fallback carries a message, so a hung check also fails every case that expects no
        // messages.
        return resultado.value_or(ResultadoComprobacion{Fin::Abandonada, true, {QStringLiteral("no answer")}, {}});
    }

    QTemporaryDir dir;
    qvtest::ServidorHttp servidor;
};

// One server answer (HTTP status and body) and the end, news flag and messages the check must
// report for it.
struct Descarga {
    const char* caso;
    int estado;
    QByteArray cuerpo;
    Fin fin;
    bool novedades;
    QStringList mensajes;
};

}  // namespace

TEST(VersionFile, FirstWordOfTheFirstTwoLines)
{
    struct Caso {
        const char* caso;
        QByteArray contenido;
        std::optional<std::pair<QString, QString>> versiones;
    };
    // largo is one byte over the per-line limit and justo exactly at it, so the two sides of the
    // bound are both exercised; the limit applies only to the first two lines, as the "further
    // lines ignored" case shows.
    const QByteArray largo(ComprobacionActualizaciones::kLineaMaxima + 1, 'x');
    const QByteArray justo(ComprobacionActualizaciones::kLineaMaxima, 'x');
    // The NUL case passes its length 19 (7 + 11 text bytes plus the NUL) because building from a C
    // string would stop at the NUL; the size case is 18 bytes of text plus kTamanoMaximo blanks,
    // so it is 18 bytes over.
    const Caso casos[] = {
        {"CR LF lines", "7.7.14 01/12/2023\r\n2026.12.14 01/12/2026\r\n", {{"7.7.14", "2026.12.14"}}},
        {"blanks around and between", "   7.7.14    1/12/23  más\n\t 2026.12.14\t\t1/12/26 \n", {{"7.7.14", "2026.12.14"}}},
        {"no last line end", "7.7.14 a\n2026.12.14 b", {{"7.7.14", "2026.12.14"}}},
        {"CR lines", "7.7.14 a\r2026.12.14 b\r", {{"7.7.14", "2026.12.14"}}},
        {"UTF-8 mark first", "\xEF\xBB\xBF" "7.7.14 a\n2026.12.14 b\n", {{"7.7.14", "2026.12.14"}}},
        {"further lines ignored, however long", "7.7.14\n2026.12.14\n" + largo + "\n", {{"7.7.14", "2026.12.14"}}},
        {"two empty lines", "\n\n", {{"", ""}}},
        {"lines at the length limit", justo + "\n" + justo + "\n", {{QString::fromLatin1(justo), QString::fromLatin1(justo)}}},
        {"one line", "7.7.14 01/12/2023\r\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"a line over the limit", "7.7.14 " + largo + "\n2026.12.14\n", std::nullopt},
        {"NUL byte", QByteArray("7.7.14\n2026.12.14\n\0", 19), std::nullopt},
        {"escape byte", "7.7.14\n2026\x1b[2J.12.14\n", std::nullopt},
        {"over the size limit", "7.7.14\n2026.12.14\n" + QByteArray(ComprobacionActualizaciones::kTamanoMaximo, ' '),
         std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto v = leerVersionesPublicadas(c.contenido);
        // Asserted first so c.versiones is only dereferenced when both sides hold a value.
        ASSERT_EQ(v.has_value(), c.versiones.has_value());
        if (v) {
            EXPECT_EQ(v->programa, c.versiones->first);
            EXPECT_EQ(v->tablas, c.versiones->second);
        }
    }
}

TEST(VersionFile, TheTablesLineMayNameTheirBundleAndItsChecksum)
{
    // 64 hex digits, the length of a SHA-256 sum; the first case sends them in upper case and
    // still expects them back as these lower-case digits.
    const QByteArray suma(64, 'a');
    struct Caso {
        const char* caso;
        QByteArray linea;
        QString paquete;
    };
    const Caso casos[] = {
        {"name and checksum", "2027.01.15 15/01/2027 tablas-2027.01.15.zip " + suma.toUpper(), QStringLiteral("tablas-2027.01.15.zip")},
        {"no checksum", "2027.01.15 15/01/2027 tablas.zip", QString()},
        {"a path, not a name", "2027.01.15 15/01/2027 ../tablas.zip " + suma, QString()},
        {"an address, not a name", "2027.01.15 15/01/2027 http://otro/t.zip " + suma, QString()},
        {"not a zip", "2027.01.15 15/01/2027 tablas.exe " + suma, QString()},
        {"a short checksum", "2027.01.15 15/01/2027 tablas.zip " + suma.left(63), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The program line is fixed; only the tables line varies, and it must always parse even
        // when its bundle part is rejected.
        const auto v = leerVersionesPublicadas("7.7.13 1/11/23\n" + c.linea + "\n");
        ASSERT_TRUE(v);
        EXPECT_EQ(v->tablas, QStringLiteral("2027.01.15"));
        EXPECT_EQ(v->paqueteTablas, c.paquete);
        // A rejected bundle name leaves both name and checksum empty, never one without the other.
        EXPECT_EQ(v->sumaTablas, c.paquete.isEmpty() ? QString() : QString::fromLatin1(suma));
    }
}

TEST(VersionFile, OnlyAGreaterPublishedVersionIsNews)
{
    struct Caso {
        const char* caso;
        QString programa, tablas;
        bool novedades;
    };
    // Versions compare as text: "7.7.9" beats "7.7.13" because '9' > '1' at the fifth character,
    // and "7.10.0" loses because '1' < '7' at the third; either word being greater is enough.
    const Caso casos[] = {
        {"newer program", QStringLiteral("7.7.14"), kTablas, true},
        {"newer tables", kPrograma, QStringLiteral("2026.12.14"), true},
        {"equal", kPrograma, kTablas, false},
        {"installed newer", QStringLiteral("7.7.12"), QStringLiteral("2026.12.12"), false},
        {"one newer, one older", QStringLiteral("7.7.12"), QStringLiteral("2027.01.01"), true},
        {"as text, 7.7.9 is after 7.7.13", QStringLiteral("7.7.9"), kTablas, true},
        {"as text, 7.10.0 is before 7.7.13", QStringLiteral("7.10.0"), kTablas, false},
        {"empty words", QString(), QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The last two members are left empty since only the two version words decide news.
        EXPECT_EQ(hayNovedades({c.programa, c.tablas, {}, {}}, kPrograma, kTablas), c.novedades);
    }
}

TEST_F(Comprobacion, AnswersOfTheServer)
{
    // Error statuses end as ErrorDescarga with two messages, while a body that is too big, binary
    // or one line only ends as Abandonada with none; the 404 body looks like versions but must not
    // be read.
    const Descarga casos[] = {
        {"newer program", 200, "7.7.14 01/12/2023\r\n2026.12.13 01/12/2026\r\n", Fin::Comprobada, true, {}},
        {"newer tables", 200, "7.7.13 01/11/2023\r\n2026.12.14 01/12/2026\r\n", Fin::Comprobada, true, {}},
        {"equal", 200, "7.7.13 01/11/2023\r\n2026.12.13 13/12/2026\r\n", Fin::Comprobada, false, {}},
        {"installed newer", 200, "7.7.12 01/10/2023\r\n2026.11.30 30/11/2026\r\n", Fin::Comprobada, false, {}},
        {"extra blanks, equal", 200, "  7.7.13   01/11/2023  \r\n\t2026.12.13  x  \r\n", Fin::Comprobada, false, {}},
        {"extra blanks, newer", 200, "  7.7.13   01/11/2023  \r\n   2026.12.14    x\r\n", Fin::Comprobada, true, {}},
        {"not found", 404, "<html>9.9.9</html>\n9999\n", Fin::ErrorDescarga, false,
         {QStringLiteral("Fichero no encontrado"), kSinConexion}},
        {"server error", 500, "", Fin::ErrorDescarga, false,
         {QStringLiteral("Error: 500 al descargar el fichero"), kSinConexion}},
        {"10 MB", 200, "7.7.14 a\r\n2026.12.14 b\r\n" + QByteArray(10 * 1024 * 1024, 'x'), Fin::Abandonada, false, {}},
        {"binary", 200, QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\n\n", 12), Fin::Abandonada, false, {}},
        {"one line", 200, "7.7.14 01/12/2023", Fin::Abandonada, false, {}},
    };
    for (const Descarga& c : casos) {
        SCOPED_TRACE(c.caso);
        // Rewritten each round because a Comprobada case replaced the copy with its body.
        qvtest::writeFile(copia(), kCopiaAnterior);
        servidor.responder(c.estado, c.cuerpo);
        // Cleared so each case is checked against just its own request.
        servidor.peticiones.clear();

        const ResultadoComprobacion r = comprobar(servidor.ubicacion(), dir.path());

        // One GET of the version file under the server's location, with no retries.
        EXPECT_EQ(servidor.peticiones, QStringList{QStringLiteral("GET /d/Verquorv7.txt HTTP/1.1")});
        EXPECT_EQ(r.fin, c.fin);
        EXPECT_EQ(r.novedades, c.novedades);
        EXPECT_EQ(r.mensajes, c.mensajes);
        // The copy is replaced only by a version file that was read; never read otherwise.
        EXPECT_EQ(leerCopia(), c.fin == Fin::Comprobada ? c.cuerpo : kCopiaAnterior);
    }
}

TEST_F(Comprobacion, NoAnswerIsANoConnectionError)
{
    // A port where nothing listens, so the connection is refused at once.
    const QString sinServidor = QStringLiteral("http://127.0.0.1:%1/d/").arg(qvtest::puertoSinServidor());
    const ResultadoComprobacion rechazada = comprobar(sinServidor, dir.path());
    EXPECT_EQ(rechazada.fin, Fin::ErrorDescarga);
    EXPECT_EQ(rechazada.mensajes, QStringList{kSinConexion});

    // A server that takes the connection and says nothing is given up after the time allowed.
    servidor.callar();
    const ResultadoComprobacion agotada = comprobar(servidor.ubicacion(), dir.path(), 100);
    EXPECT_EQ(agotada.fin, Fin::ErrorDescarga);
    EXPECT_EQ(agotada.mensajes, QStringList{kSinConexion});
    EXPECT_EQ(leerCopia(), kCopiaAnterior);
}

TEST_F(Comprobacion, NoLocationOrNoFolderEndsSilently)
{
    servidor.responder(200, "7.7.14 a\r\n2026.12.14 b\r\n");
    // Empty, file:, ftp: and malformed locations must all end before any request is sent.
    const QString ubicaciones[] = {
        QString(),
        QStringLiteral("file://") + dir.path() + QLatin1Char('/'),
        QStringLiteral("ftp://127.0.0.1/d/"),
        QStringLiteral("no es una dirección"),
    };
    for (const QString& u : ubicaciones) {
        SCOPED_TRACE(u.toStdString());
        const ResultadoComprobacion r = comprobar(u, dir.path());
        EXPECT_EQ(r.fin, Fin::Abandonada);
        EXPECT_TRUE(r.mensajes.isEmpty());
    }
    EXPECT_TRUE(servidor.peticiones.isEmpty());

    // The file cannot be kept: as a file that cannot be read.
    for (const QString& carpeta : {QString(), dir.filePath(QStringLiteral("no/existe"))}) {
        SCOPED_TRACE(carpeta.toStdString());
        EXPECT_EQ(comprobar(servidor.ubicacion(), carpeta).fin, Fin::Abandonada);
    }
    // A missing or empty folder is only found out after the download, so each of the two still
    // makes one request.
    EXPECT_EQ(servidor.peticiones.size(), 2);
}

TEST(DownloadLocation, TakenFromServerOne)
{
    QTemporaryDir dir;
    auto tablas = qvtest::minimalTables();
    // DATOS holds the servers; the location comes from column PAG_WEB_DOWN of the row whose NUM is
    // 1.
    const QString cabecera = QStringLiteral("NUM,NOMBRE,HOST,USUARIO,PASSWORD,DIRECTORIO,PAG_WEB,DIR_CORREO,PAG_WEB_DOWN\n");
    struct Caso {
        const char* caso;
        QString filas;
        QString ubicacion;
    };
    // The first case also shows that blanks around the value are trimmed and that the row's
    // position does not matter.
    const Caso casos[] = {
        {"row 1 among others", QStringLiteral("2,Otro,,,,,,,http://otro.example/\n1,Quorvan,,,,,,, https://quorvan.example/descargas/ \n"),
         QStringLiteral("https://quorvan.example/descargas/")},
        {"no row 1", QStringLiteral("2,Otro,,,,,,,http://otro.example/\n"), QString()},
        {"no rows", QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        tablas[QStringLiteral("DATOS")] = cabecera + c.filas;
        QString error;
        // A fresh database is built from the changed DATOS each round, in the same folder.
        const auto bd = refdata::RefData::open(qvtest::makeDatabase(dir.path(), tablas), error);
        ASSERT_TRUE(bd) << error.toStdString();
        EXPECT_EQ(ubicacionDescargas(*bd), c.ubicacion);
    }
}

/*
 * Tests the tables-bundle download, which keeps data only when it comes from an https address and
 * matches the published SHA-256 sum. Two local servers are used: one for https and one for plain
 * http, whose requests must stay empty. The descargar helper starts a DescargaTablas, waits for
 * terminada and returns its result.
 */
#include "updates/descargatablas.h"

#include "updates/paquetetablas.h"
#include "support/servidor_http.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

using namespace qv;

namespace {

ResultadoDescarga descargar(const QString& direccion, const QString& suma)
{
    DescargaTablas d(direccion, suma, QStringLiteral("7.7.13"));
    // Preset to a failure, so a hung download reads as not downloaded with "no answer".
    ResultadoDescarga r{false, {}, QStringLiteral("no answer")};
    QEventLoop bucle;
    bool terminada = false;
    QObject::connect(&d, &DescargaTablas::terminada, &bucle, [&](const ResultadoDescarga& x) {
        r = x;
        terminada = true;
        bucle.quit();
    });
    d.comenzar();
    QTimer::singleShot(60000, &bucle, &QEventLoop::quit);  // only stops a hung test
    bucle.exec();
    EXPECT_TRUE(terminada);
    return r;
}

}  // namespace

TEST(BundleDownload, OnlyAnHttpsDownloadWithThePublishedChecksumIsKept)
{
    qvtest::ServidorHttp seguro(true);
    qvtest::ServidorHttp plano;
    const QByteArray zip = "PK\x03\x04 the bytes of a bundle";
    const QString suma = Sha256(zip);
    seguro.responderRuta(QStringLiteral("/d/tablas.zip"), 200, zip);
    // One byte over the size cap, to hit the too-large message.
    seguro.responderRuta(QStringLiteral("/d/grande.zip"), 200, QByteArray(DescargaTablas::kTamanoMaximo + 1, 'x'));
    // Any other path gets 404, which gives the not-found case.
    seguro.responder(404, "no");
    plano.responder(200, zip);

    EXPECT_EQ(direccionPaquete(seguro.ubicacion(), QStringLiteral("tablas.zip")), seguro.ubicacion() + QStringLiteral("tablas.zip"));
    // A plain-http location yields no bundle address at all.
    EXPECT_EQ(direccionPaquete(plano.ubicacion(), QStringLiteral("tablas.zip")), QString());

    const ResultadoDescarga bien = descargar(seguro.ubicacion() + QStringLiteral("tablas.zip"), suma);
    EXPECT_TRUE(bien.descargado) << bien.mensaje.toStdString();
    EXPECT_EQ(bien.datos, zip);

    struct Caso {
        const char* caso;
        QString direccion;
        QString suma;
        QString mensaje;
    };
    const Caso casos[] = {
        {"another checksum", seguro.ubicacion() + QStringLiteral("tablas.zip"), Sha256("otra cosa"),
         QStringLiteral("El paquete descargado no coincide con la suma SHA-256 publicada; no se usa")},
        {"plain http", plano.ubicacion() + QStringLiteral("tablas.zip"), suma,
         QStringLiteral("Las tablas sólo se descargan de una dirección https")},
        {"not found", seguro.ubicacion() + QStringLiteral("otro.zip"), suma,
         QStringLiteral("Error: 404 al descargar el paquete de tablas")},
        {"over the size cap", seguro.ubicacion() + QStringLiteral("grande.zip"), suma,
         QStringLiteral("El paquete de tablas es mayor de lo admitido")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const ResultadoDescarga r = descargar(c.direccion, c.suma);
        EXPECT_FALSE(r.descargado);
        EXPECT_TRUE(r.datos.isEmpty());
        EXPECT_EQ(r.mensaje, c.mensaje);
    }
    // The plain-http case is refused before any request, so the plain server records nothing.
    EXPECT_EQ(plano.peticiones.size(), 0) << "nothing is asked over plain http";
}

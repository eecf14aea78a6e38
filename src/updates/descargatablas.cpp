/*
 * Fetches a table bundle over https and accepts it only when its SHA-256 matches the published
 * sum. direccionPaquete joins the location and the name, comenzar checks the address and the sum
 * before starting one capped DescargaLimitada, and descargada emits a single ResultadoDescarga.
 */
#include "updates/descargatablas.h"

#include "updates/paquetetablas.h"

#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace qv {

namespace {

const QString kSoloHttps = QStringLiteral("Las tablas sólo se descargan de una dirección https");

ResultadoDescarga fallida(const QString& mensaje)
{
    return ResultadoDescarga{false, {}, mensaje};
}

}  // namespace

QString direccionPaquete(const QString& ubicacion, const QString& paquete)
{
    const QUrl url(ubicacion + paquete, QUrl::StrictMode);
    // An empty name, an invalid or hostless URL, or any scheme but https gives the empty string,
    // and an empty address then fails in comenzar.
    if (paquete.isEmpty() || !url.isValid() || url.host().isEmpty() || url.scheme().toLower() != QLatin1String("https"))
        return QString();
    return url.toString();
}

DescargaTablas::DescargaTablas(const QString& direccion, const QString& sumaSha256, const QString& versionPrograma,
                               QObject* parent)
    : QObject(parent)
    , direccion_(direccion)
    , suma_(sumaSha256.toLower())
    , versionPrograma_(versionPrograma)
{
}

void DescargaTablas::comenzar()
{
    const QUrl url(direccion_, QUrl::StrictMode);
    // A sum of any length other than 64 also fails here, and the failure is deferred to the event
    // loop like the end of a real download.
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || suma_.size() != 64) {
        QTimer::singleShot(0, this, [this] { emit terminada(fallida(kSoloHttps)); });
        return;
    }
    QNetworkRequest peticion(url);
    peticion.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quorvan/") + versionPrograma_);
    // A redirection may only lead to another https address.
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    auto* descarga = new DescargaLimitada(peticion, kTamanoMaximo, plazoMs_, this);
    connect(descarga, &DescargaLimitada::terminada, this, &DescargaTablas::descargada);
    descarga->comenzar();
}

void DescargaTablas::descargada(const FinDescarga& fin)
{
    ResultadoDescarga r;
    // The checks run in order: size, status, network failure, final scheme, then sum. The first
    // that fails decides the message, and only a bundle that passes all of them is handed on.
    if (fin.excesiva)
        r = fallida(QStringLiteral("El paquete de tablas es mayor de lo admitido"));
    else if (fin.estadoHttp != 0 && (fin.estadoHttp < 200 || fin.estadoHttp > 299))
        r = fallida(QStringLiteral("Error: ") + QString::number(fin.estadoHttp)
                    + QStringLiteral(" al descargar el paquete de tablas"));
    else if (fin.fallida)
        r = fallida(QStringLiteral("No se ha podido descargar el paquete de tablas: ") + fin.textoError);
    else if (fin.url.scheme().toLower() != QLatin1String("https"))
        r = fallida(kSoloHttps);
    else if (Sha256(fin.contenido) != suma_)
        r = fallida(QStringLiteral("El paquete descargado no coincide con la suma SHA-256 publicada; no se usa"));
    else
        r = ResultadoDescarga{true, fin.contenido, {}};
    emit terminada(r);
}

}  // namespace qv

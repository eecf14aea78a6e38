#include "updates/descargatablas.h"

#include "updates/paquetetablas.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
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
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || suma_.size() != 64) {
        QTimer::singleShot(0, this, [this] { emit terminada(fallida(kSoloHttps)); });
        return;
    }
    QNetworkRequest peticion(url);
    peticion.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quorvan/") + versionPrograma_);
    // A redirection may only lead to another https address.
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    red_ = new QNetworkAccessManager(this);
    respuesta_ = red_->get(peticion);
    connect(respuesta_, &QNetworkReply::readyRead, this, &DescargaTablas::recibir);
    connect(respuesta_, &QNetworkReply::finished, this, &DescargaTablas::descargada);
    plazo_ = new QTimer(this);
    plazo_->setSingleShot(true);
    connect(plazo_, &QTimer::timeout, respuesta_, &QNetworkReply::abort);
    plazo_->start(plazoMs_);
}

void DescargaTablas::recibir()
{
    const QByteArray trozo = respuesta_->readAll();
    if (contenido_.size() + trozo.size() > kTamanoMaximo) {
        excesivo_ = true;
        respuesta_->abort();
        return;
    }
    contenido_ += trozo;
}

void DescargaTablas::descargada()
{
    plazo_->stop();
    if (!excesivo_ && respuesta_->isOpen())
        recibir();
    respuesta_->deleteLater();
    const QVariant estado = respuesta_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QUrl final = respuesta_->url();
    ResultadoDescarga r;
    if (excesivo_)
        r = fallida(QStringLiteral("El paquete de tablas es mayor de lo admitido"));
    else if (estado.isValid() && (estado.toInt() < 200 || estado.toInt() > 299))
        r = fallida(QStringLiteral("Error: ") + QString::number(estado.toInt())
                    + QStringLiteral(" al descargar el paquete de tablas"));
    else if (respuesta_->error() != QNetworkReply::NoError)
        r = fallida(QStringLiteral("No se ha podido descargar el paquete de tablas: ") + respuesta_->errorString());
    else if (final.scheme().toLower() != QLatin1String("https"))
        r = fallida(kSoloHttps);
    else if (Sha256(contenido_) != suma_)
        r = fallida(QStringLiteral("El paquete descargado no coincide con la suma SHA-256 publicada; no se usa"));
    else
        r = ResultadoDescarga{true, contenido_, {}};
    respuesta_ = nullptr;
    contenido_.clear();
    emit terminada(r);
}

}  // namespace qv

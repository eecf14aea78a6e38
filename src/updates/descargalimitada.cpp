/*
 * Reads one GET into memory under a byte cap and a deadline: comenzar starts the reply and a
 * single-shot timer, recibir appends each chunk, and descargada gathers status, error and final
 * URL into fin_ and emits it.
 */
#include "updates/descargalimitada.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace qv {

DescargaLimitada::DescargaLimitada(const QNetworkRequest& peticion, qint64 maximo, int plazoMs, QObject* parent)
    : QObject(parent)
    , peticion_(peticion)
    , maximo_(maximo)
    , plazoMs_(plazoMs)
{
}

void DescargaLimitada::comenzar()
{
    red_ = new QNetworkAccessManager(this);
    respuesta_ = red_->get(peticion_);
    connect(respuesta_, &QNetworkReply::readyRead, this, &DescargaLimitada::recibir);
    connect(respuesta_, &QNetworkReply::finished, this, &DescargaLimitada::descargada);
    plazo_ = new QTimer(this);
    plazo_->setSingleShot(true);
    connect(plazo_, &QTimer::timeout, respuesta_, &QNetworkReply::abort);
    plazo_->start(plazoMs_);
}

void DescargaLimitada::recibir()
{
    const QByteArray trozo = respuesta_->readAll();
    // A chunk that would pass the cap is dropped and the reply is aborted, so with 60000 bytes
    // held, a cap of 65536 and an 8000-byte chunk, the reply is aborted.
    if (fin_.contenido.size() + trozo.size() > maximo_) {
        fin_.excesiva = true;
        respuesta_->abort();
        return;
    }
    fin_.contenido += trozo;
}

void DescargaLimitada::descargada()
{
    plazo_->stop();
    if (!fin_.excesiva && respuesta_->isOpen())
        recibir();
    // deleteLater frees the reply only once control is back in the event loop, so the reads below
    // still reach it.
    respuesta_->deleteLater();
    const QVariant estado = respuesta_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    fin_.estadoHttp = estado.isValid() ? estado.toInt() : 0;
    fin_.fallida = !fin_.excesiva && respuesta_->error() != QNetworkReply::NoError;
    fin_.textoError = fin_.fallida ? respuesta_->errorString() : QString();
    fin_.url = respuesta_->url();
    respuesta_ = nullptr;
    emit terminada(fin_);
}

}  // namespace qv

#pragma once
// One GET read into memory, at most a given number of bytes and within the time
// allowed: what the update check and the download of a table bundle share.

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace qv {

struct FinDescarga {
    int estadoHttp = 0;     // the status the server answered with; 0 when none
    bool excesiva = false;  // more bytes than allowed: the rest was not waited for
    bool fallida = false;   // the transfer failed (no connection, time-out, TLS, …)
    QString textoError;     // the network's own words for the failure
    QUrl url;               // where it ended, after any redirection
    QByteArray contenido;   // what arrived; whole only when nothing of the above

    bool completa() const { return !excesiva && !fallida && estadoHttp >= 200 && estadoHttp <= 299; }
};

class DescargaLimitada : public QObject {
    Q_OBJECT
public:
    DescargaLimitada(const QNetworkRequest& peticion, qint64 maximo, int plazoMs, QObject* parent = nullptr);

    // Starts the GET and returns at once; `terminada` follows exactly once.
    void comenzar();

signals:
    void terminada(const qv::FinDescarga& fin);

private:
    void recibir();
    void descargada();

    QNetworkRequest peticion_;
    qint64 maximo_;
    int plazoMs_;
    QNetworkAccessManager* red_ = nullptr;
    QNetworkReply* respuesta_ = nullptr;
    QTimer* plazo_ = nullptr;
    FinDescarga fin_;
};

}  // namespace qv

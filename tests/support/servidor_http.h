#pragma once
// A small HTTP server on 127.0.0.1 for the update check and the download of
// table bundles: every request gets the answer of its path, or the general one,
// or none at all. With TLS it serves https with a certificate for 127.0.0.1
// that the process trusts from then on.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <memory>

namespace qvtest {

class ServidorHttp {
public:
    explicit ServidorHttp(bool tls = false);

    // "http://127.0.0.1:<port>/d/" ("https://" with TLS).
    QString ubicacion() const;

    void responder(int estado, const QByteArray& cuerpo);
    // The answer to the requests of one path ("/d/tablas.zip").
    void responderRuta(const QString& ruta, int estado, const QByteArray& cuerpo);
    // Connections are accepted and never answered.
    void callar() { callar_ = true; }

    // The request line of each request received ("GET /d/Verquorv7.txt HTTP/1.1").
    QStringList peticiones;

private:
    static QByteArray respuesta(int estado, const QByteArray& cuerpo);

    std::unique_ptr<QTcpServer> servidor_;
    bool tls_ = false;
    QByteArray respuesta_;
    QMap<QString, QByteArray> porRuta_;
    bool callar_ = false;
};

// A port of 127.0.0.1 where nobody listens.
quint16 puertoSinServidor();

}  // namespace qvtest

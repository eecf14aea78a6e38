#pragma once
// A small HTTP server on 127.0.0.1 for the update check: every request gets the
// same answer, or none at all.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpServer>

namespace qvtest {

class ServidorHttp {
public:
    ServidorHttp();

    // "http://127.0.0.1:<port>/d/".
    QString ubicacion() const;

    void responder(int estado, const QByteArray& cuerpo);
    // Connections are accepted and never answered.
    void callar() { callar_ = true; }

    // The request line of each request received ("GET /d/Verquorv7.txt HTTP/1.1").
    QStringList peticiones;

private:
    QTcpServer servidor_;
    QByteArray respuesta_;
    bool callar_ = false;
};

// A port of 127.0.0.1 where nobody listens.
quint16 puertoSinServidor();

}  // namespace qvtest

#include "support/servidor_http.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <stdexcept>

namespace qvtest {

namespace {

struct Certificado {
    QSslCertificate certificado;
    QSslKey clave;
};

// Made once per run by openssl, for 127.0.0.1, and trusted by this process.
const Certificado& certificado()
{
    // The static local runs the lambda only on the first call, and later servers reuse the same
    // certificate and key. If openssl is missing, takes more than 60 s or exits non-zero, the
    // first TLS server throws.
    static const Certificado c = [] {
        QTemporaryDir dir;
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        const QString clave = dir.filePath(QStringLiteral("clave.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), clave,
                       QStringLiteral("-out"), cert});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl cannot make the test certificate");
        Certificado r;
        r.certificado = QSslCertificate::fromPath(cert).value(0);
        QFile f(clave);
        f.open(QIODevice::ReadOnly);
        r.clave = QSslKey(f.readAll(), QSsl::Rsa);
        if (r.certificado.isNull() || r.clave.isNull())
            throw std::runtime_error("cannot read the test certificate");
        // Trust is granted by adding the certificate as a CA to the process-wide default
        // configuration. Only client sockets built from the default after this point see it.
        QSslConfiguration confianza = QSslConfiguration::defaultConfiguration();
        confianza.addCaCertificate(r.certificado);
        QSslConfiguration::setDefaultConfiguration(confianza);
        return r;
    }();
    return c;
}

}  // namespace

ServidorHttp::ServidorHttp(bool tls)
    : tls_(tls)
{
    if (tls) {
        auto* ssl = new QSslServer;
        // This copy is taken before certificado() may change the default. That doesn't matter here
        // because the server never verifies peers.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(certificado().certificado);
        conf.setPrivateKey(certificado().clave);
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(conf);
        servidor_.reset(ssl);
    } else {
        servidor_ = std::make_unique<QTcpServer>();
    }
    // Port 0 lets the system pick a free port, and ubicacion() reads it back from serverPort().
    if (!servidor_->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("cannot listen on 127.0.0.1");
    // Until a test calls responder, every request gets a 200 with an empty body.
    responder(200, QByteArray());
    QTcpServer* s = servidor_.get();
    QObject::connect(s, &QTcpServer::pendingConnectionAvailable, s, [this, s] {
        while (QTcpSocket* socket = s->nextPendingConnection()) {
            // Using the socket as the context object ties both connections to its lifetime, and
            // the socket deletes itself once the client disconnects.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Reads can arrive in pieces, so each socket keeps its own partial request in a
                // dynamic property. Any request body after the headers is ignored.
                QByteArray pedido = socket->property("pedido").toByteArray() + socket->readAll();
                socket->setProperty("pedido", pedido);
                if (!pedido.contains("\r\n\r\n"))
                    return;
                // For "GET /d/tablas.zip HTTP/1.1", section 1 gives "/d/tablas.zip", which is
                // looked up in porRuta_. A path with no route falls back to respuesta_.
                const QString linea = QString::fromLatin1(pedido.left(pedido.indexOf("\r\n")));
                peticiones << linea;
                socket->setProperty("pedido", QByteArray());
                // When silenced, the request is still recorded but the socket is left open with no
                // reply, so the client waits until its own timeout.
                if (callar_)
                    return;
                socket->write(porRuta_.value(linea.section(QLatin1Char(' '), 1, 1), respuesta_));
                socket->disconnectFromHost();
            });
        }
    });
}

QString ServidorHttp::ubicacion() const
{
    return QStringLiteral("%1://127.0.0.1:%2/d/").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(servidor_->serverPort());
}

QByteArray ServidorHttp::respuesta(int estado, const QByteArray& cuerpo)
{
    // Only status 200 gets the text "OK", and every other status gets "Error". For example, 404
    // with a 5-byte body gives "HTTP/1.1 404 Error" with Content-Length: 5.
    return "HTTP/1.1 " + QByteArray::number(estado) + (estado == 200 ? " OK" : " Error")
        + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(cuerpo.size())
        + "\r\nConnection: close\r\n\r\n" + cuerpo;
}

void ServidorHttp::responder(int estado, const QByteArray& cuerpo)
{
    // This replaces the general answer for requests that arrive later, and routes set with
    // responderRuta still take precedence.
    respuesta_ = respuesta(estado, cuerpo);
}

void ServidorHttp::responderRuta(const QString& ruta, int estado, const QByteArray& cuerpo)
{
    porRuta_[ruta] = respuesta(estado, cuerpo);
}

quint16 puertoSinServidor()
{
    // The port is free when the server closes, but nothing stops another process from taking it
    // afterwards.
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("cannot listen on 127.0.0.1");
    const quint16 puerto = servidor.serverPort();
    servidor.close();
    return puerto;
}

}  // namespace qvtest

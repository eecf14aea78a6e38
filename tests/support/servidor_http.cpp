#include "support/servidor_http.h"

#include <QTcpSocket>
#include <stdexcept>

namespace qvtest {

ServidorHttp::ServidorHttp()
{
    if (!servidor_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("cannot listen on 127.0.0.1");
    responder(200, QByteArray());
    QObject::connect(&servidor_, &QTcpServer::newConnection, &servidor_, [this] {
        while (QTcpSocket* socket = servidor_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray pedido = socket->property("pedido").toByteArray() + socket->readAll();
                socket->setProperty("pedido", pedido);
                if (!pedido.contains("\r\n\r\n"))
                    return;
                peticiones << QString::fromLatin1(pedido.left(pedido.indexOf("\r\n")));
                socket->setProperty("pedido", QByteArray());
                if (callar_)
                    return;
                socket->write(respuesta_);
                socket->disconnectFromHost();
            });
        }
    });
}

QString ServidorHttp::ubicacion() const
{
    return QStringLiteral("http://127.0.0.1:%1/d/").arg(servidor_.serverPort());
}

void ServidorHttp::responder(int estado, const QByteArray& cuerpo)
{
    respuesta_ = "HTTP/1.1 " + QByteArray::number(estado) + (estado == 200 ? " OK" : " Error")
        + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(cuerpo.size())
        + "\r\nConnection: close\r\n\r\n" + cuerpo;
}

quint16 puertoSinServidor()
{
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("cannot listen on 127.0.0.1");
    const quint16 puerto = servidor.serverPort();
    servidor.close();
    return puerto;
}

}  // namespace qvtest

#pragma once
// The download of a table bundle named by the version file: https only, at most
// kTamanoMaximo bytes, kept in memory and accepted only when its SHA-256 is the
// one the version file publishes. What is downloaded is only ever read as a
// bundle of tables; nothing of it is run.

#include "updates/descargalimitada.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace qv {

struct ResultadoDescarga {
    bool descargado = false;
    QByteArray datos;  // the bundle, when descargado
    QString mensaje;   // why not
};

// The address of the bundle: the download location + its file name. Empty when
// the location is not an https address.
QString direccionPaquete(const QString& ubicacion, const QString& paquete);

class DescargaTablas : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTamanoMaximo = 16 * 1024 * 1024;
    static constexpr int kPlazoMs = 120000;

    DescargaTablas(const QString& direccion, const QString& sumaSha256, const QString& versionPrograma,
                   QObject* parent = nullptr);

    void setPlazo(int milisegundos) { plazoMs_ = milisegundos; }

    // Starts the download and returns at once; `terminada` follows exactly once.
    void comenzar();

signals:
    void terminada(const qv::ResultadoDescarga& resultado);

private:
    void descargada(const FinDescarga& fin);

    QString direccion_;
    QString suma_;
    QString versionPrograma_;
    int plazoMs_ = kPlazoMs;
};

}  // namespace qv

#pragma once
// Whether the maker publishes a program or tables newer than the installed ones:
// one GET of the version file, which is only ever read as text. Nothing that is
// downloaded is run or installed.

#include "updates/descargalimitada.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

namespace refdata {
class RefData;
}

// PAG_WEB_DOWN of server 1, the prefix the file name is appended to; empty when
// there is no such row or the table cannot be read.
QString ubicacionDescargas(const refdata::RefData& bd);

struct VersionesPublicadas {
    QString programa;
    QString tablas;
    // The bundle of those tables, when line 2 names it: word 3 its file name in the
    // download location ("tablas-2027.01.15.zip"), word 4 its SHA-256. Both empty
    // when either is missing or not of that form.
    QString paqueteTablas;
    QString sumaTablas;
};

// The first word of line 1 (program) and of line 2 (tables), and the bundle of
// line 2. Nothing when the content is not a version file: over kTamanoMaximo
// bytes, bytes that are not text, one of those two lines over kLineaMaxima
// characters, fewer than two lines.
std::optional<VersionesPublicadas> leerVersionesPublicadas(const QByteArray& contenido);

// Whether either published version is greater than the installed one, compared
// as text ("7.7.13" is less than "7.7.9").
bool hayNovedades(const VersionesPublicadas& publicadas, const QString& versionPrograma, const QString& versionTablas);

struct ResultadoComprobacion {
    enum class Fin {
        Comprobada,     // the version file was read; `novedades` tells what it says
        ErrorDescarga,  // the download failed; `mensajes` tells the user why
        Abandonada,     // nothing to tell: no location, or not a version file
    };
    Fin fin = Fin::Abandonada;
    bool novedades = false;
    QStringList mensajes;            // in the order they are shown
    VersionesPublicadas publicadas;  // when Comprobada
};

// One check. `comenzar` starts the download and returns at once; `terminada`
// follows exactly once, from the event loop. The version file is kept in
// `carpeta` once it has been read.
class ComprobacionActualizaciones : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTamanoMaximo = 64 * 1024;
    static constexpr int kLineaMaxima = 256;
    static constexpr int kPlazoMs = 10000;

    ComprobacionActualizaciones(const QString& ubicacion, const QString& versionPrograma, const QString& versionTablas,
                                const QString& carpeta, QObject* parent = nullptr);

    // Time allowed for the whole download, connection included.
    void setPlazo(int milisegundos) { plazoMs_ = milisegundos; }

    // Once per check.
    void comenzar();

signals:
    void terminada(const qv::ResultadoComprobacion& resultado);

private:
    void descargada(const FinDescarga& fin);
    ResultadoComprobacion leer(const QByteArray& contenido) const;

    QString ubicacion_;
    QString versionPrograma_;
    QString versionTablas_;
    QString carpeta_;
    int plazoMs_ = kPlazoMs;
};

}  // namespace qv

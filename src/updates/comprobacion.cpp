#include "updates/comprobacion.h"

#include "common/cp1252.h"
#include "common/guardado.h"
#include "refdata/refdata.h"

#include <QDir>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace qv {

namespace {

// The version file, on the server and in the updates folder.
const QString kFicheroVersiones = QStringLiteral("Verquorv7.txt");

const QString kSinConexion = QStringLiteral(
    "¡¡¡ No se ha podido establecer conexión con internet !!!\n\r"
    "No es posible comprobar la existencia de actualizaciones\n\r"
    "Si quiere omitir esta comprobación. Desactive la opción\n\r"
    "Aviso actualizaciones.\n\r"
    "     (Archivo->Configuración->Actualizaciones)");

// A 404 gets its own words; any other code is spelled out, so 500 gives "Error: 500 al descargar
// el fichero".
QString mensajeEstado(int estado)
{
    if (estado == 404)
        return QStringLiteral("Fichero no encontrado");
    return QStringLiteral("Error: ") + QString::number(estado) + QStringLiteral(" al descargar el fichero");
}

// Text has no control bytes but tab and the line ends.
bool esTexto(QByteArrayView bytes)
{
    // Bytes from 0x80 up pass, since the words are later read as Windows-1252; a single NUL or DEL
    // rejects the whole file.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F)
            return false;
    }
    return true;
}

// Lines ended by CR LF, LF or CR; a last line end adds no empty line.
QList<QByteArrayView> lineas(QByteArrayView bytes)
{
    QList<QByteArrayView> resultado;
    qsizetype inicio = 0;
    // Each CR or LF closes a line, and an LF right after a CR is skipped. So a, CR, LF, b, LF
    // gives the lines a and b, while a, LF, LF, b gives a, an empty line and b.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        resultado << bytes.sliced(inicio, i - inicio);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < bytes.size())
        resultado << bytes.sliced(inicio);
    return resultado;
}

// The words of a line, separated by runs of blanks.
QStringList palabras(QByteArrayView linea)
{
    static const QRegularExpression blancos(QStringLiteral("[ \t]+"));
    // Skipping empty parts keeps leading blanks from making an empty first word: "  7.7.9  x"
    // gives 7.7.9 and x.
    return fromCp1252(linea).split(blancos, Qt::SkipEmptyParts);
}

// Word 3 and 4 of the tables line: a plain zip file name and a SHA-256.
void paqueteDeLinea(const QStringList& p, VersionesPublicadas& v)
{
    // The name must start with a letter or digit and may hold only letters, digits, dot,
    // underscore and hyphen, so it cannot carry a slash out of the location it is appended to.
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*\\.zip$"));
    static const QRegularExpression suma(QStringLiteral("^[0-9a-fA-F]{64}$"));
    if (p.size() < 4 || !nombre.match(p[2]).hasMatch() || !suma.match(p[3]).hasMatch())
        return;
    v.paqueteTablas = p[2];
    v.sumaTablas = p[3].toLower();
}

}  // namespace

QString ubicacionDescargas(const refdata::RefData& bd)
{
    // The first row numbered 1 wins. A DatabaseError while reading the table is swallowed and
    // gives the empty string, which comenzar treats as no location.
    try {
        for (const refdata::DatosRow& d : bd.servers()) {
            if (d.NUM == 1)
                return d.PAG_WEB_DOWN.trimmed();
        }
    } catch (const refdata::DatabaseError&) {
    }
    return QString();
}

std::optional<VersionesPublicadas> leerVersionesPublicadas(const QByteArray& contenido)
{
    if (contenido.size() > ComprobacionActualizaciones::kTamanoMaximo)
        return std::nullopt;
    QByteArrayView bytes(contenido);
    // A UTF-8 byte-order mark is dropped so it does not become part of the first version word.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (!esTexto(bytes))
        return std::nullopt;
    const QList<QByteArrayView> ls = lineas(bytes);
    // Only the first two lines are limited, in bytes; any later lines are ignored.
    if (ls.size() < 2 || ls[0].size() > ComprobacionActualizaciones::kLineaMaxima
        || ls[1].size() > ComprobacionActualizaciones::kLineaMaxima)
        return std::nullopt;
    const QStringList programa = palabras(ls[0]);
    const QStringList tablas = palabras(ls[1]);
    VersionesPublicadas v{programa.value(0), tablas.value(0), {}, {}};
    paqueteDeLinea(tablas, v);
    return v;
}

bool hayNovedades(const VersionesPublicadas& publicadas, const QString& versionPrograma, const QString& versionTablas)
{
    // Either side is enough: with the program unchanged, published tables 7.8 against 7.7.9
    // installed gives true, since '8' sorts after '7'.
    return publicadas.programa > versionPrograma || publicadas.tablas > versionTablas;
}

ComprobacionActualizaciones::ComprobacionActualizaciones(const QString& ubicacion, const QString& versionPrograma,
                                                         const QString& versionTablas, const QString& carpeta,
                                                         QObject* parent)
    : QObject(parent)
    , ubicacion_(ubicacion)
    , versionPrograma_(versionPrograma)
    , versionTablas_(versionTablas)
    , carpeta_(carpeta)
{
}

void ComprobacionActualizaciones::comenzar()
{
    // Only the maker's web server is asked; any other kind of address is no location.
    const QUrl url(ubicacion_ + kFicheroVersiones, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // An empty location, an invalid URL, a URL without a host, or any scheme but http or https
    // ends the check with the default result, Abandonada.
    if (ubicacion_.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        // The signal is deferred to the event loop, so it never arrives before comenzar has
        // returned.
        QTimer::singleShot(0, this, [this] { emit terminada(ResultadoComprobacion{}); });
        return;
    }

    QNetworkRequest peticion(url);
    peticion.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quorvan/") + versionPrograma_);
    // A version file is two short lines; past kTamanoMaximo the rest is not waited for.
    auto* descarga = new DescargaLimitada(peticion, kTamanoMaximo, plazoMs_, this);
    connect(descarga, &DescargaLimitada::terminada, this, &ComprobacionActualizaciones::descargada);
    descarga->comenzar();
}

void ComprobacionActualizaciones::descargada(const FinDescarga& fin)
{
    ResultadoComprobacion resultado;
    // The HTTP status is looked at first, so a 404 reports its code and then the no-connection
    // text, even when the reply also counts as failed.
    if (fin.estadoHttp != 0 && (fin.estadoHttp < 200 || fin.estadoHttp > 299)) {
        resultado.fin = ResultadoComprobacion::Fin::ErrorDescarga;
        resultado.mensajes = {mensajeEstado(fin.estadoHttp), kSinConexion};
    } else if (fin.excesiva) {
        resultado.fin = ResultadoComprobacion::Fin::Abandonada;
    } else if (fin.fallida) {
        resultado.fin = ResultadoComprobacion::Fin::ErrorDescarga;
        resultado.mensajes = {kSinConexion};
    } else {
        resultado = leer(fin.contenido);
    }
    emit terminada(resultado);
}

// Only a complete download that reads as a version file replaces the copy in the
// folder; what an earlier check left there is never read.
ResultadoComprobacion ComprobacionActualizaciones::leer(const QByteArray& contenido) const
{
    const auto publicadas = leerVersionesPublicadas(contenido);
    // Without a folder nothing is kept, and the check ends as Abandonada even when the file reads
    // fine.
    if (!publicadas || carpeta_.isEmpty())
        return {};
    // The writer reports success only when every byte was written. If saving fails the result
    // stays Abandonada, so Comprobada is returned only after the copy was kept.
    const bool guardado = guardarSeguro(QDir(carpeta_).filePath(kFicheroVersiones),
                                        [&contenido](QIODevice& d) { return d.write(contenido) == contenido.size(); });
    if (!guardado)
        return {};
    ResultadoComprobacion resultado;
    resultado.fin = ResultadoComprobacion::Fin::Comprobada;
    resultado.novedades = hayNovedades(*publicadas, versionPrograma_, versionTablas_);
    resultado.publicadas = *publicadas;
    return resultado;
}

}  // namespace qv

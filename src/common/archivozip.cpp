/*
 * Converts between zip bytes and a list of named files, entirely in memory through libzip. leerZip
 * opens the bytes as a read-only source with consistency checks and skips folder entries. It reads
 * each file in 64 KiB chunks, counting the real decompressed bytes against LimitesZip. escribirZip
 * builds an archive into a growable buffer source and reads the finished bytes back out. Both
 * report failure by setting `error` and returning nothing or an empty array.
 */
#include "common/archivozip.h"

#include <zip.h>

#include <memory>

namespace qv {

namespace {

// zip_discard closes without writing anything, which is all a read-only archive needs.
struct CerrarZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct CerrarFichero {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

QString textoError(zip_error_t* e)
{
    return QString::fromUtf8(zip_error_strerror(e));
}

}  // namespace

std::optional<QList<FicheroZip>> leerZip(const QByteArray& zip, QString& error, const LimitesZip& limites)
{
    zip_error_t e;
    zip_error_init(&e);
    // A freep of 0 means libzip reads `zip` in place and never frees it; `zip` outlives the
    // archive because both live only in this call.
    zip_source_t* fuente = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &e);
    if (!fuente) {
        error = textoError(&e);
        zip_error_fini(&e);
        return std::nullopt;
    }
    std::unique_ptr<zip_t, CerrarZip> archivo(zip_open_from_source(fuente, ZIP_RDONLY | ZIP_CHECKCONS, &e));
    if (!archivo) {
        // When opening fails the source still belongs to the caller, so it is freed here; after a
        // successful open the archive owns it and zip_discard frees it.
        zip_source_free(fuente);
        error = QStringLiteral("no es un archivo zip (%1)").arg(textoError(&e));
        zip_error_fini(&e);
        return std::nullopt;
    }
    zip_error_fini(&e);

    const zip_int64_t n = zip_get_num_entries(archivo.get(), 0);
    // The entry count is checked before any entry is decompressed; folder entries count toward it
    // even though they are skipped below.
    if (n > limites.ficheros) {
        error = QStringLiteral("el archivo tiene más de %1 ficheros").arg(limites.ficheros);
        return std::nullopt;
    }
    QList<FicheroZip> ficheros;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nombre = zip_get_name(archivo.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!nombre) {
            error = QStringLiteral("entrada %1 sin nombre").arg(i);
            return std::nullopt;
        }
        FicheroZip f;
        f.nombre = QString::fromUtf8(nombre);
        // Names ending in "/" are folder entries and carry no data.
        if (f.nombre.endsWith(QLatin1Char('/')))
            continue;
        std::unique_ptr<zip_file_t, CerrarFichero> entrada(zip_fopen_index(archivo.get(), zip_uint64_t(i), 0));
        if (!entrada) {
            error = QStringLiteral("%1: %2").arg(f.nombre, QString::fromUtf8(zip_strerror(archivo.get())));
            return std::nullopt;
        }
        // Read up to one byte past the limit: a declared size is not trusted.
        char trozo[65536];
        for (;;) {
            const zip_int64_t leidos = zip_fread(entrada.get(), trozo, sizeof trozo);
            if (leidos < 0) {
                error = QStringLiteral("%1: %2").arg(f.nombre, QString::fromUtf8(zip_file_strerror(entrada.get())));
                return std::nullopt;
            }
            if (leidos == 0)
                break;
            f.datos.append(trozo, qsizetype(leidos));
            total += leidos;
            // Both limits are checked after every chunk, the total across all files so far; with
            // the defaults, four files of exactly 16 MiB pass, and one more byte anywhere fails.
            if (f.datos.size() > limites.porFichero || total > limites.total) {
                error = QStringLiteral("%1: el contenido descomprimido es demasiado grande").arg(f.nombre);
                return std::nullopt;
            }
        }
        ficheros << f;
    }
    return ficheros;
}

QByteArray escribirZip(const QList<FicheroZip>& ficheros, QString& error)
{
    zip_error_t e;
    zip_error_init(&e);
    // An empty growable buffer that receives the archive when it is closed.
    zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &e);
    if (!destino) {
        error = textoError(&e);
        zip_error_fini(&e);
        return {};
    }
    // zip_close frees the source with the archive, so this extra reference keeps destino alive to
    // read the result back.
    zip_source_keep(destino);
    zip_t* archivo = zip_open_from_source(destino, ZIP_TRUNCATE, &e);
    zip_error_fini(&e);
    QByteArray resultado;
    // Discards the archive only while it is still open, then drops the remaining reference to
    // destino.
    auto fallar = [&](const QString& texto) {
        error = texto;
        if (archivo)
            zip_discard(archivo);
        zip_source_free(destino);
        return QByteArray();
    };
    if (!archivo)
        return fallar(QStringLiteral("no se puede crear el archivo zip"));
    for (const FicheroZip& f : ficheros) {
        // The data outlives the archive until zip_close has written it.
        zip_source_t* s = zip_source_buffer(archivo, f.datos.constData(), zip_uint64_t(f.datos.size()), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry; a source that
        // zip_file_add did not take is still ours and is freed.
        if (!s || zip_file_add(archivo, f.nombre.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (s)
                zip_source_free(s);
            return fallar(QString::fromUtf8(zip_strerror(archivo)));
        }
    }
    // zip_close compresses and writes everything into destino; on failure the archive stays open,
    // so fallar discards it.
    if (zip_close(archivo) < 0)
        return fallar(QString::fromUtf8(zip_strerror(archivo)));
    // A successful close has freed the archive, so fallar must not discard it again.
    archivo = nullptr;
    zip_stat_t st;
    if (zip_source_stat(destino, &st) < 0 || zip_source_open(destino) < 0)
        return fallar(QStringLiteral("no se puede leer el archivo zip creado"));
    resultado.resize(qsizetype(st.size));
    const zip_int64_t leidos = zip_source_read(destino, resultado.data(), st.size);
    zip_source_close(destino);
    zip_source_free(destino);
    // destino is already freed here, so a short read cannot go through fallar.
    if (leidos != zip_int64_t(st.size)) {
        error = QStringLiteral("no se puede leer el archivo zip creado");
        return {};
    }
    return resultado;
}

}  // namespace qv

/*
 * Finds the case files under a folder, reads each file's header into a search row and hands the
 * rows to the search table. ListarSupuestos walks the folders breadth-first through a queue, and
 * entradasCarpeta gives it each folder's subfolders and case files. LeerCarpeta then runs
 * leerCabeceras, which calls leerFila for each file, on the calling thread alone or, for long
 * lists, on two threads that take batches; it then drops the rows whose version is not listed. The
 * progress callback runs after each folder and after each file or batch, and a false return ends
 * the scan with an empty result. BusquedaSupuestos fills its table only from a scan that was not
 * cancelled.
 */
#include "cases/busqueda.h"

#include "cases/ficha.h"
#include "common/texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv {

namespace {

// Each order item's caption and field name. OrdenPorNombre accepts either one, and itemOrden needs
// every OrdenSupuestos value passed to it to appear here.
const ItemOrden kItems[] = {
    {OrdenSupuestos::Nombre, "Nombre", "nombre"},
    {OrdenSupuestos::Expediente, "Expediente", "numexp"},
    {OrdenSupuestos::Supuesto, "Supuesto", "supuesto"},
    {OrdenSupuestos::FCreac, "F.Creac.", "fcrea"},
    {OrdenSupuestos::FModif, "F.Modif.", "fuact"},
    {OrdenSupuestos::FNac, "F.Nac.", "fnac"},
    {OrdenSupuestos::Edad, "Edad", "edad"},
    {OrdenSupuestos::HechoCaus, "Hecho caus.", "fhcau"},
};

bool esSupuesto(const QString& nombre)
{
    // Only the extension is checked, in any case, so "a.BCO" and "b.bco" both match.
    return nombre.endsWith(QLatin1String(".bco"), Qt::CaseInsensitive);
}

QDate fecha(const QString& texto)
{
    // A text that does not parse gives an invalid QDate, which TextoColumna shows as empty.
    return parseDate(texto).value_or(QDate());
}

QString sinSeparadorFinal(QString carpeta)
{
    // A lone "/" is kept so the root stays a folder; "/datos//" becomes "/datos".
    while (carpeta.size() > 1 && carpeta.endsWith(QLatin1Char('/')))
        carpeta.chop(1);
    return carpeta;
}

// The folder of a file as the list shows it. The files of one folder are read
// one after another, so the text of the last folder is kept for the next.
class Ubicaciones {
public:
    // The folder is the path up to and including its last '/'. The cached text is rebuilt only
    // when that prefix changes, and a path with no '/' shows as "./".
    const QString& de(const QString& path)
    {
        const qsizetype barra = path.lastIndexOf(QLatin1Char('/'));
        const QStringView carpeta = barra >= 0 ? QStringView(path).first(barra + 1) : QStringView();
        // The isNull test matters on the first call: a path with no '/' gives an empty prefix,
        // which would compare equal to the still-empty carpeta_ and return a null text.
        if (texto_.isNull() || carpeta != carpeta_) {
            carpeta_ = carpeta.toString();
            texto_ = QDir::toNativeSeparators(barra >= 0 ? carpeta_ : QStringLiteral("./")).toUpper();
        }
        return texto_;
    }

private:
    QString carpeta_;
    QString texto_;
};

// Reads at most kLargoCabecera bytes and decodes them with leerCabecera. The texts are moved into
// the row and the four dates are parsed. Returns nothing when the open fails, nothing is read, or
// the header does not decode.
std::optional<FilaSupuesto> leerFila(const QString& path, Ubicaciones& ubicaciones)
{
    // Only the header's bytes are read, not a buffer's worth.
    char bytes[kLargoCabecera];
#ifdef Q_OS_UNIX
    // O_CLOEXEC keeps the descriptor out of any child process started while it is open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const qint64 leidos = ::read(fd, bytes, kLargoCabecera);
    ::close(fd);
#else
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const qint64 leidos = f.read(bytes, kLargoCabecera);
#endif
    // leidos is -1 on a read error and 0 on an empty file; both give no row. A short file passes
    // here, and leerCabecera then checks each field against the bytes actually read.
    if (leidos <= 0)
        return std::nullopt;
    std::optional<CabeceraSupuesto> c = leerCabecera(QByteArrayView(bytes, leidos));
    if (!c)
        return std::nullopt;
    FilaSupuesto r;
    r.VERSION = std::move(c->VERSION);
    r.NUMEXP = std::move(c->NUMEXP);
    r.NOMBRE = std::move(c->NOMBRE);
    r.DNI = std::move(c->DNI);
    r.NAF = std::move(c->NAF);
    r.EDAD = std::move(c->EDAD);
    r.OBSERVACIONES = std::move(c->OBSERVACIONES);
    r.OBSERVACIONES2 = std::move(c->OBSERVACIONES2);
    r.FNAC = fecha(c->FNAC);
    r.FHCAU = fecha(c->FHCAU);
    r.FCREA = fecha(c->FCREA);
    r.FUACT = fecha(c->FUACT);
    // barra is -1 when the path has no '/', so mid(0) takes the whole path.
    const int barra = path.lastIndexOf(QLatin1Char('/'));
    r.SUPUESTO = path.mid(barra + 1).toUpper();
    r.UBICACION = ubicaciones.de(path);
    r.ruta = path;
    return r;
}

// Lists this long are read by two threads: the headers come from the disk
// cache as fast as the processor takes them.
constexpr int kLecturaParalela = 512;
// Each fetch_add on the shared index claims this many files at once.
constexpr int kLote = 64;

// The header of every file, in order, a file that could not be read as a row
// without VERSION; progress is told on the calling thread.
std::vector<FilaSupuesto> leerCabeceras(const QStringList& ficheros, const ProgresoBusqueda& progreso, bool& cancelada)
{
    const int n = int(ficheros.size());
    // The vector is sized up front so each thread writes only the indices it claimed. A file that
    // gives no row leaves a default row with an empty VERSION, which LeerCarpeta drops.
    std::vector<FilaSupuesto> leidas(static_cast<std::size_t>(n));
    const auto leer = [&](int i, Ubicaciones& ubicaciones) {
        if (std::optional<FilaSupuesto> f = leerFila(ficheros[i], ubicaciones))
            leidas[std::size_t(i)] = std::move(*f);
    };
    // Short lists, or a machine with a single core, are read serially, with progress reported
    // after every file.
    if (n < kLecturaParalela || std::thread::hardware_concurrency() < 2) {
        Ubicaciones ubicaciones;
        for (int i = 0; i < n; ++i) {
            leer(i, ubicaciones);
            if (progreso && !progreso(i + 1, n)) {
                cancelada = true;
                return {};
            }
        }
        return leidas;
    }
    // siguiente is the next unclaimed index, hechos counts the files read for progress, and parar
    // is set by the calling thread on cancel and checked by both threads before each batch.
    std::atomic<int> siguiente{0};
    std::atomic<int> hechos{0};
    std::atomic<bool> parar{false};
    // Each takes the next batch of files until none is left.
    auto leerLote = [&](Ubicaciones& ubicaciones) {
        // fetch_add can run past n, and desde >= n ends that thread. A batch already started is
        // finished before parar is seen.
        const int desde = siguiente.fetch_add(kLote);
        if (desde >= n || parar)
            return false;
        const int hasta = std::min(n, desde + kLote);
        for (int i = desde; i < hasta; ++i)
            leer(i, ubicaciones);
        hechos += hasta - desde;
        return true;
    };
    std::thread ayudante([&] {
        // Each thread keeps its own Ubicaciones, since the cache is not shared.
        Ubicaciones suyas;
        while (leerLote(suyas)) {
        }
    });
    Ubicaciones ubicaciones;
    while (leerLote(ubicaciones)) {
        // While reading, progress is capped at n - 1 so that (n, n) is reported only once, after
        // the helper joins. The callback runs between the calling thread's own batches, so it
        // stays on that thread.
        if (progreso && !progreso(std::min(int(hechos), n - 1), n))
            parar = true;
    }
    // The helper captures leidas and the atomics by reference, so it must finish before any of
    // them goes out of scope.
    ayudante.join();
    // The final (n, n) call can still cancel after every file has been read.
    if (parar || (progreso && !progreso(n, n))) {
        cancelada = true;
        return {};
    }
    return leidas;
}

}  // namespace

namespace {

// The subfolders and the case files of one folder, unsorted. A link is never
// entered; a link to a case file is listed.
#ifdef Q_OS_UNIX
// The types the folder records for its entries spare a look at each file; only
// a link, or an entry of no recorded type, is looked at.
void entradasCarpeta(const QString& actual, const QString& prefijo, QStringList& subcarpetas, QStringList& aqui)
{
    // A folder that cannot be opened contributes nothing and raises no error.
    DIR* dir = opendir(QFile::encodeName(actual).constData());
    if (!dir)
        return;
    while (const dirent* e = readdir(dir)) {
        const char* n = e->d_name;
        // Only "." and ".." are skipped; other names beginning with a dot are kept.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        const QString nombre = QFile::decodeName(n);
        unsigned char tipo = e->d_type;
        struct stat st;
        // With no type recorded, the entry is looked at without following a link and mapped to
        // link, folder or, otherwise, a regular file.
        if (tipo == DT_UNKNOWN) {
            if (fstatat(dirfd(dir), n, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            tipo = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
        }
        if (tipo == DT_LNK) {
            // A link is followed here (flag 0) only to check that it ends at a regular file. A
            // link to a folder is neither listed nor entered.
            if (esSupuesto(nombre) && fstatat(dirfd(dir), n, &st, 0) == 0 && S_ISREG(st.st_mode))
                aqui << prefijo + nombre;
        } else if (tipo == DT_DIR) {
            subcarpetas << prefijo + nombre;
        } else if (esSupuesto(nombre)) {
            aqui << prefijo + nombre;
        }
    }
    closedir(dir);
}
#else
void entradasCarpeta(const QString& actual, const QString& prefijo, QStringList& subcarpetas, QStringList& aqui)
{
    // QDir::Hidden keeps hidden entries, as the Unix branch does. isFile on a link looks at its
    // target.
    QDirIterator it(actual, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString nombre = it.fileName();
        if (info.isSymLink()) {
            if (info.isFile() && esSupuesto(nombre))
                aqui << prefijo + nombre;
        } else if (info.isDir()) {
            subcarpetas << prefijo + nombre;
        } else if (esSupuesto(nombre)) {
            aqui << prefijo + nombre;
        }
    }
}
#endif

}  // namespace

// The walk starts from the absolute, cleaned path with no trailing separator. Because each
// folder's files are appended before its subfolders are visited, shallower folders come first, and
// the files of each folder appear in sorted order. Progress reports the running file count with a
// total of -1.
QStringList ListarSupuestos(const QString& carpeta, const ProgresoBusqueda& progreso, bool* cancelada)
{
    if (cancelada)
        *cancelada = false;
    QStringList ficheros;
    if (carpeta.isEmpty())
        return ficheros;
    std::deque<QString> cola{sinSeparadorFinal(QDir::cleanPath(QDir(carpeta).absolutePath()))};
    while (!cola.empty()) {
        const QString actual = cola.front();
        // The root already ends in '/', so this avoids building "//".
        const QString prefijo = actual.endsWith(QLatin1Char('/')) ? actual : actual + QLatin1Char('/');
        QStringList subcarpetas;
        QStringList aqui;
        entradasCarpeta(actual, prefijo, subcarpetas, aqui);
        // QString comparison is by code unit and so case-sensitive: "B.bco" sorts before "a.bco".
        std::sort(subcarpetas.begin(), subcarpetas.end());
        std::sort(aqui.begin(), aqui.end());
        cola.insert(cola.end(), subcarpetas.cbegin(), subcarpetas.cend());
        ficheros += aqui;
        cola.pop_front();
        if (progreso && !progreso(int(ficheros.size()), -1)) {
            if (cancelada)
                *cancelada = true;
            return {};
        }
    }
    return ficheros;
}

std::optional<FilaSupuesto> LeerSupuesto(const QString& path)
{
    // A fresh cache is used, since only one file is read.
    Ubicaciones ubicaciones;
    return leerFila(path, ubicaciones);
}

bool VersionListada(const QString& version)
{
    // The comparison is text, character by character: "4.1" and "5" are listed, while "4" and ""
    // are not, and neither is "10", because '1' sorts before '4'.
    return version > QLatin1String("4");
}

LecturaCarpeta LeerCarpeta(const QString& carpeta, const ProgresoBusqueda& progreso)
{
    LecturaCarpeta l;
    const QStringList ficheros = ListarSupuestos(carpeta, progreso, &l.cancelada);
    // A scan cancelled while listing returns ficheros 0 and no rows.
    if (l.cancelada)
        return l;
    l.ficheros = int(ficheros.size());
    std::vector<FilaSupuesto> leidas = leerCabeceras(ficheros, progreso, l.cancelada);
    if (l.cancelada)
        return l;
    // Rows of an unlisted version, including the empty rows of unreadable files, are removed after
    // the count, so ficheros can exceed the number of rows.
    std::erase_if(leidas, [](const FilaSupuesto& f) { return !VersionListada(f.VERSION); });
    l.filas = std::move(leidas);
    return l;
}

std::span<const ItemOrden> ItemsOrden()
{
    return kItems;
}

const ItemOrden& itemOrden(OrdenSupuestos orden)
{
    for (const ItemOrden& i : kItems) {
        if (i.orden == orden)
            return i;
    }
    // Reached only for a value missing from kItems.
    Q_UNREACHABLE();
}

QString TituloBotonOrden(OrdenSupuestos orden)
{
    return QStringLiteral("&Orden: ") + QString::fromUtf8(itemOrden(orden).titulo);
}

std::optional<OrdenSupuestos> OrdenPorNombre(const QString& nombre)
{
    // Surrounding spaces are trimmed, so " fnac " and "F.NAC." both give FNac.
    const QString n = nombre.trimmed();
    for (const ItemOrden& i : kItems) {
        if (n.compare(QString::fromUtf8(i.titulo), Qt::CaseInsensitive) == 0
            || n.compare(QLatin1String(i.campo), Qt::CaseInsensitive) == 0)
            return i.orden;
    }
    return std::nullopt;
}

QStringList ColumnasBusqueda()
{
    return {QStringLiteral("Nº Expte"), QStringLiteral("Nombre"),          QStringLiteral("DNI"),
            QStringLiteral("Edad"),     QStringLiteral("H.Causante"),      QStringLiteral("Creado"),
            QStringLiteral("Modif."),   QStringLiteral("F.Nac."),          QStringLiteral("Supuesto"),
            QStringLiteral("NAF"),      QStringLiteral("Observaciones 1"), QStringLiteral("Observaciones 2"),
            QStringLiteral("Ubicación")};
}

QString TextoColumna(const FilaSupuesto& f, int columna)
{
    // Dates that are missing or did not parse show as empty.
    auto d = [](const QDate& x) { return x.isValid() ? formatDate(x) : QString(); };
    // The cases follow the order of ColumnasBusqueda; any other index gives an empty text.
    switch (columna) {
    case 0:
        return f.NUMEXP;
    case 1:
        return f.NOMBRE;
    case 2:
        return f.DNI;
    case 3:
        return f.EDAD;
    case 4:
        return d(f.FHCAU);
    case 5:
        return d(f.FCREA);
    case 6:
        return d(f.FUACT);
    case 7:
        return d(f.FNAC);
    case 8:
        return f.SUPUESTO;
    case 9:
        return f.NAF;
    case 10:
        return f.OBSERVACIONES;
    case 11:
        return f.OBSERVACIONES2;
    case 12:
        return f.UBICACION;
    default:
        return QString();
    }
}

QStringList TextosFila(const FilaSupuesto& f)
{
    QStringList r;
    // kColumnasBusqueda must match cases 0..12 of TextoColumna.
    for (int c = 0; c < kColumnasBusqueda; ++c)
        r << TextoColumna(f, c);
    return r;
}

BusquedaSupuestos::BusquedaSupuestos()
    : tabla_(std::make_unique<TablaSupuestos>())
{
}

BusquedaSupuestos::~BusquedaSupuestos() = default;

LecturaCarpeta BusquedaSupuestos::leerCarpeta(const QString& carpeta, const ProgresoBusqueda& progreso)
{
    // The rows are both placed in the table and returned to the caller; a cancelled scan leaves
    // the table as it was.
    LecturaCarpeta l = LeerCarpeta(carpeta, progreso);
    if (!l.cancelada)
        tabla_->llenar(l.filas);
    return l;
}

void BusquedaSupuestos::llenar(std::vector<FilaSupuesto> filas)
{
    tabla_->llenar(std::move(filas));
}

std::vector<FilaSupuesto> BusquedaSupuestos::buscar(const QString& texto, OrdenSupuestos orden, bool ascendente) const
{
    return tabla_->consultar(texto, orden, ascendente);
}

int BusquedaSupuestos::Filas() const
{
    return tabla_->filas();
}

}  // namespace qv

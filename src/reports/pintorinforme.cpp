#include "reports/pintorinforme.h"

#include "common/guardado.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace qv {

namespace {

// Positions are in tenths of a millimetre from the top left corner inside the margins.
constexpr double kAncho = 1900;  // 210 mm less the margins
constexpr double kLinea = 34;    // a line of 8-point text
constexpr double kHueco = 40;    // between two items of a line
constexpr double kFilaNominal = 32;
// Rows of the detail band: 16 pixels of 1/96 inch, and 35 for the last month of a year.
constexpr double kFila = 16 * 254.0 / 96;
constexpr double kFilaFinAnyo = 35 * 254.0 / 96;
constexpr double kAnchoColumna = kAncho / 3;
constexpr double kAltoPie = 5 + 5 * kLinea;

// Where the title band puts things.
constexpr double kTituloAlto = 55;
constexpr double kDatosY = 62;
constexpr double kBloqueY = kDatosY + 6 * kLinea + 8;
constexpr double kBloqueAlto = kLinea + 2 + 12 * kFilaNominal + 4;
// The two bases compared from 2026 take four lines below the sums.
constexpr double kComparadasY = 7.5 * kLinea;
static_assert(kComparadasY + 4 * kLinea <= kBloqueAlto);
constexpr double kLiteralesY = kBloqueY + kBloqueAlto + 8;
constexpr double kDetallePrimeraY = kLiteralesY + 4 * kLinea + 6;
constexpr double kDetalleCabeceraY = kDatosY + kLinea + 8;

// The rows the report puts in a column fit between the band above them and the
// footer: a year of rows is eleven short ones and a tall one.
constexpr double kAltoUtil = 2970 - 2 * 100;
constexpr double altoColumna(int filas)
{
    const int anys = filas / 12;
    return (filas - anys) * kFila + anys * kFilaFinAnyo;
}
static_assert(kDetallePrimeraY + kLinea + 3 + altoColumna(kFilasPrimeraPagina) <= kAltoUtil - kAltoPie);
static_assert(kDetalleCabeceraY + kLinea + 3 + altoColumna(kFilasPagina) <= kAltoUtil - kAltoPie);

// Columns of the detail band, from the left of each column: the month, then the
// right edges of the base, the index and the updated base.
constexpr double kMesX = 10;
constexpr double kBaseX = 145;
constexpr double kBaseFin = 285;
constexpr double kIndiceFin = 450;
constexpr double kActualizadaFin = 615;

// Columns of the last 24 months: month and right edge of its base, twice.
constexpr double kNominalAncho = 780;
constexpr double kNominalMesX[] = {10, 400};
constexpr double kNominalBaseFin[] = {340, 760};
constexpr double kSumasX = 900;

// A font as the device resolves it, with its measures.
struct Letra {
    Letra(double puntos, bool negrita, const QPaintDevice& d)
        : fuente(familia(puntos, negrita), &d)
        , metricas(fuente, &d)
    {
    }

    static QFont familia(double puntos, bool negrita)
    {
        QFont f;
        // Where Arial is missing, a font of the same metrics.
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
        f.setPointSizeF(puntos);
        f.setBold(negrita);
        return f;
    }

    QFont fuente;
    QFontMetricsF metricas;
};

class Pintor {
public:
    Pintor(QPainter& p, const QPagedPaintDevice& d)
        : p_(p)
        , escala_(d.logicalDpiY() / 254.0)
        , alto_(d.height() / escala_)
        , titulo_(12, true, d)
        , normal_(8, false, d)
        , negrita_(8, true, d)
    {
        QPen pen(Qt::black);
        pen.setWidthF(2 * escala_);
        p_.setPen(pen);
    }

    void pagina(const InformeCalculo& in, const PaginaInforme& pag)
    {
        lineaTitulo(in, pag.numero);
        double y;
        if (pag.numero == 1) {
            bandaTitulo(in);
            y = kDetallePrimeraY;
        } else {
            datos(kDatosY, {{0, {}, in.expediente.valor}, {400, {}, in.nombre.valor}, {1300, {}, in.periodo}});
            raya(0, kDatosY + kLinea + 2, kAncho, kDatosY + kLinea + 2);
            y = kDetalleCabeceraY;
        }
        detalle(pag, y);
        pie(in, pag);
    }

    // The lines of the simulation report that fit below the title and above the footer.
    int lineasSimulacion() const { return std::max(1, int((alto_ - kDatosY - kLinea - 5) / kLinea)); }

    void paginaSimulacion(const InformeSimulacion& in, int numero, const QStringList& lineas)
    {
        texto(0, 0, 1200, kTituloAlto, in.titulo, titulo_);
        texto(1200, 0, 350, kTituloAlto, in.fecha, normal_, Qt::AlignRight);
        texto(1550, 0, 350, kTituloAlto, QStringLiteral("Pág. :  %1").arg(numero), normal_, Qt::AlignRight);
        raya(0, kTituloAlto + 3, kAncho, kTituloAlto + 3);
        double y = kDatosY;
        for (const QString& l : lineas) {
            texto(0, y, kAncho, kLinea, l, normal_);
            y += kLinea;
        }
        y = alto_ - kLinea - 5;
        raya(0, y, kAncho, y);
        texto(0, y + 5, kAncho, kLinea, in.programa, normal_);
    }

private:
    struct Pieza {
        double x;
        QString etiqueta;
        QString valor;
    };

    double ancho(const QString& t, const Letra& l) const { return l.metricas.horizontalAdvance(t) / escala_; }

    // A text in its box. One wider than its box is written smaller, so that no
    // figure is cut nor runs into the next one.
    void texto(double x, double y, double ancho, double alto, const QString& t, const Letra& l,
               Qt::Alignment a = Qt::AlignLeft)
    {
        if (t.isEmpty())
            return;
        const QRectF caja(x * escala_, y * escala_, ancho * escala_, alto * escala_);
        const double necesario = l.metricas.horizontalAdvance(t);
        if (necesario > caja.width()) {
            QFont menor = l.fuente;
            menor.setPointSizeF(l.fuente.pointSizeF() * caja.width() / necesario * 0.98);
            p_.setFont(menor);
            actual_ = nullptr;
        } else if (actual_ != &l) {
            p_.setFont(l.fuente);
            actual_ = &l;
        }
        p_.drawText(caja, int(a | Qt::AlignVCenter | Qt::TextSingleLine), t);
    }

    // A text that may be far longer than its room (names, configuration lines) is cut with an ellipsis.
    void textoLibre(double x, double y, double ancho, const QString& t, const Letra& l, Qt::Alignment a = Qt::AlignLeft)
    {
        texto(x, y, ancho, kLinea, l.metricas.elidedText(t, Qt::ElideRight, ancho * escala_), l, a);
    }

    void raya(double x1, double y1, double x2, double y2)
    {
        p_.drawLine(QPointF(x1 * escala_, y1 * escala_), QPointF(x2 * escala_, y2 * escala_));
    }

    // Captions and values along a line: each at its place, or after the one before when that is longer.
    void datos(double y, std::initializer_list<Pieza> piezas)
    {
        double cursor = -kHueco;
        for (const Pieza& pz : piezas) {
            if (pz.etiqueta.isEmpty() && pz.valor.isEmpty())
                continue;
            double x = std::max(pz.x, cursor + kHueco);
            if (!pz.etiqueta.isEmpty()) {
                textoLibre(x, y, kAncho - x, pz.etiqueta, normal_);
                x += ancho(pz.etiqueta, normal_) + 10;
            }
            textoLibre(x, y, kAncho - x, pz.valor, negrita_);
            cursor = x + ancho(pz.valor, negrita_);
        }
    }

    void lineaTitulo(const InformeCalculo& in, int numero)
    {
        texto(0, 0, 1200, kTituloAlto, QStringLiteral("CALCULO BASE REGULADORA"), titulo_);
        texto(1200, 0, 350, kTituloAlto, in.fecha, normal_, Qt::AlignRight);
        texto(1550, 0, 350, kTituloAlto, QStringLiteral("Pág. :  %1").arg(numero), normal_, Qt::AlignRight);
        raya(0, kTituloAlto + 3, kAncho, kTituloAlto + 3);
    }

    void bandaTitulo(const InformeCalculo& in)
    {
        double y = kDatosY;
        datos(y, {{0, in.expediente.etiqueta, in.expediente.valor}, {650, in.nombre.etiqueta, in.nombre.valor}});
        y += kLinea;
        datos(y, {{0, in.dni.etiqueta, in.dni.valor},
                  {350, in.afiliacion.etiqueta, in.afiliacion.valor},
                  {800, in.fechaCausante.etiqueta, in.fechaCausante.valor},
                  {1350, in.fechaNacimiento.etiqueta, in.fechaNacimiento.valor}});
        y += kLinea;
        datos(y, {{0, in.edad.etiqueta, in.edad.valor},
                  {650, {}, in.prestacion},
                  {0, {}, in.legislacion},
                  {1350, {}, in.regimen}});
        y += kLinea;
        datos(y, {{0, {}, in.periodo}, {650, {}, in.cotizaciones}});
        y += kLinea;
        datos(y, {{0, in.complementoMat.etiqueta, in.complementoMat.valor},
                  {650, in.hijosCuidado.etiqueta, in.hijosCuidado.valor},
                  {950, in.diasCuidado.etiqueta, in.diasCuidado.valor}});
        y += kLinea;
        datos(y, {{0, {}, in.notaMinimos}, {950, {}, in.aviso}});

        ultimosMeses(in);
        sumas(in);

        y = kLiteralesY;
        for (const QString& l : in.literales) {
            textoLibre(0, y, kAncho, l, negrita_, Qt::AlignRight);
            y += kLinea;
        }
        y = kLiteralesY + 2 * kLinea;
        textoLibre(0, y, kAncho, in.retencion, normal_, Qt::AlignRight);
        textoLibre(0, y + kLinea, kAncho, in.observaciones, normal_);
        raya(0, kDetallePrimeraY - 4, kAncho, kDetallePrimeraY - 4);
    }

    void ultimosMeses(const InformeCalculo& in)
    {
        p_.drawRect(QRectF(0, kBloqueY * escala_, kNominalAncho * escala_, kBloqueAlto * escala_));
        raya(kNominalAncho / 2, kBloqueY, kNominalAncho / 2, kBloqueY + kBloqueAlto);
        for (int c = 0; c < 2; ++c) {
            texto(kNominalMesX[c], kBloqueY, 200, kLinea, QStringLiteral("Mes"), negrita_);
            texto(kNominalBaseFin[c] - 200, kBloqueY, 200, kLinea, QStringLiteral("Base Cot."), negrita_,
                  Qt::AlignRight);
        }
        raya(0, kBloqueY + kLinea + 1, kNominalAncho, kBloqueY + kLinea + 1);
        for (int i = 0; i < in.ultimos24.size(); ++i) {
            const int c = i / 12;
            const double y = kBloqueY + kLinea + 2 + (i % 12) * kFilaNominal;
            texto(kNominalMesX[c], y, 200, kFilaNominal, in.ultimos24[i].clave, normal_);
            texto(kNominalBaseFin[c] - 200, y, 200, kFilaNominal, in.ultimos24[i].base, normal_, Qt::AlignRight);
        }
    }

    // A fraction: `arriba` over `abajo`, centred in [x, x + ancho).
    void fraccion(double x, double y, double ancho, const QString& arriba, const QString& abajo)
    {
        texto(x, y, ancho, kLinea, arriba, normal_, Qt::AlignHCenter);
        raya(x, y + kLinea + 2, x + ancho, y + kLinea + 2);
        texto(x, y + kLinea + 4, ancho, kLinea, abajo, normal_, Qt::AlignHCenter);
    }

    void sumas(const InformeCalculo& in)
    {
        double y = kBloqueY + kLinea;
        texto(kSumasX, y, 400, kLinea, in.sumaUltimos.etiqueta, normal_);
        texto(kSumasX + 300, y, 350, kLinea, in.sumaUltimos.valor, negrita_, Qt::AlignRight);
        y += 3 * kLinea;
        fraccion(kSumasX, y, 300, QStringLiteral("A + B"), QStringLiteral("Núm. Meses Reglam."));
        const double igual = y + kLinea / 2 + 2;
        texto(kSumasX + 300, igual, 60, kLinea, QStringLiteral("="), normal_, Qt::AlignHCenter);
        fraccion(kSumasX + 360, y, 300, in.sumaActualizadas, in.divisor);
        texto(kSumasX + 660, igual, 60, kLinea, QStringLiteral("="), normal_, Qt::AlignHCenter);
        texto(kSumasX + 720, igual, kAncho - kSumasX - 720, kLinea, in.baseReguladora, negrita_);
        // Below the fraction, the bases compared from 2026, inside the block.
        y = kBloqueY + kComparadasY;
        for (const QString& l : in.basesComparadas) {
            texto(kSumasX, y, kAncho - kSumasX, kLinea, l, normal_);
            y += kLinea;
        }
    }

    void cabeceraDetalle(double y)
    {
        for (int c = 0; c < 3; ++c) {
            const double x0 = c * kAnchoColumna;
            texto(x0 + kMesX, y, kBaseX - kMesX, kLinea, QStringLiteral("Mes"), negrita_);
            texto(x0 + kBaseX, y, kBaseFin - kBaseX, kLinea, QStringLiteral("Base Cot."), negrita_, Qt::AlignRight);
            texto(x0 + kBaseFin, y, kIndiceFin - kBaseFin, kLinea, QStringLiteral("Ind. act."), negrita_,
                  Qt::AlignRight);
            texto(x0 + kIndiceFin, y, kActualizadaFin - kIndiceFin, kLinea, QStringLiteral("Base act"), negrita_,
                  Qt::AlignRight);
        }
        raya(0, y + kLinea + 1, kAncho, y + kLinea + 1);
    }

    void detalle(const PaginaInforme& pag, double y0)
    {
        cabeceraDetalle(y0);
        const double inicio = y0 + kLinea + 3;
        double fin = inicio;
        for (int c = 0; c < 3; ++c) {
            const double x0 = c * kAnchoColumna;
            double y = inicio;
            for (const FilaMes& f : pag.columnas[c]) {
                // The text keeps to the top of a tall row: the gap falls between the years.
                texto(x0 + kMesX, y, kBaseX - kMesX, kFila, f.clave, normal_);
                texto(x0 + kBaseX, y, kBaseFin - kBaseX, kFila, f.base, normal_, Qt::AlignRight);
                texto(x0 + kBaseFin, y, kIndiceFin - kBaseFin, kFila, f.indice, normal_, Qt::AlignRight);
                texto(x0 + kIndiceFin, y, kActualizadaFin - kIndiceFin, kFila, f.actualizada, normal_, Qt::AlignRight);
                y += f.finAnyo ? kFilaFinAnyo : kFila;
            }
            fin = std::max(fin, y);
        }
        for (int c = 1; c < 3; ++c)
            raya(c * kAnchoColumna, y0, c * kAnchoColumna, fin);
    }

    void pie(const InformeCalculo& in, const PaginaInforme& pag)
    {
        double y = alto_ - kAltoPie;
        raya(0, y, kAncho, y);
        y += 5;
        texto(0, y, kAncho, kLinea, pag.pieSuma, negrita_);
        y += kLinea;
        texto(0, y, 1200, kLinea, in.programa, normal_);
        textoLibre(1200, y, kAncho - 1200, in.fichero, normal_, Qt::AlignRight);
        y += kLinea;
        textoLibre(0, y, kAncho, in.linea1, normal_);
        y += kLinea;
        textoLibre(0, y, kAncho, in.linea2, normal_);
        y += kLinea;
        textoLibre(0, y, kAncho, in.indices, normal_);
    }

    QPainter& p_;
    double escala_;  // device units per tenth of a millimetre
    double alto_;    // of the page inside the margins
    Letra titulo_, normal_, negrita_;
    const Letra* actual_ = nullptr;
};

}  // namespace

QPageLayout DisposicionInforme()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(13, 10, 7, 10),
                       QPageLayout::Millimeter);
}

namespace {

// Pages on the device in the report's layout: `pintar(pintor, i)` paints the
// page of index i and says whether another follows.
template <class Pintar>
bool pintarPaginas(QPagedPaintDevice& dispositivo, Pintar pintar)
{
    // A printer that cannot keep these margins keeps its own.
    if (!dispositivo.setPageLayout(DisposicionInforme()))
        dispositivo.setPageSize(QPageSize(QPageSize::A4));
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    Pintor pintor(p, dispositivo);
    for (int i = 0; pintar(pintor, i); ++i) {
        if (!dispositivo.newPage()) {
            p.end();
            return false;
        }
    }
    return p.end();
}

}  // namespace

bool PintarInforme(const InformeCalculo& informe, QPagedPaintDevice& dispositivo)
{
    return pintarPaginas(dispositivo, [&informe](Pintor& pintor, int i) {
        if (i < informe.paginas.size())
            pintor.pagina(informe, informe.paginas[i]);
        return i + 1 < informe.paginas.size();
    });
}

bool PintarInforme(const InformeSimulacion& informe, QPagedPaintDevice& dispositivo)
{
    return pintarPaginas(dispositivo, [&informe](Pintor& pintor, int i) {
        const int porPagina = std::max(1, pintor.lineasSimulacion());
        pintor.paginaSimulacion(informe, i + 1, informe.lineas.mid(i * porPagina, porPagina));
        return (i + 1) * porPagina < informe.lineas.size();
    });
}

namespace {

template <class Informe>
std::optional<QString> exportarPDF(const Informe& informe, const QString& path)
{
    const bool escrito = guardarSeguro(path, [&informe](QIODevice& destino) {
        QPdfWriter pdf(&destino);
        pdf.setTitle(informe.titulo);
        pdf.setCreator(informe.programa);
        return PintarInforme(informe, pdf);
    });
    if (!escrito)
        return QStringLiteral("Fallo en la escritura");
    return std::nullopt;
}

}  // namespace

std::optional<QString> ExportarPDF(const InformeCalculo& informe, const QString& path)
{
    return exportarPDF(informe, path);
}

std::optional<QString> ExportarPDF(const InformeSimulacion& informe, const QString& path)
{
    return exportarPDF(informe, path);
}

}  // namespace qv

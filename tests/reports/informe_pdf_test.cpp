// The report exported by quorvan-calc --pdf and read back with pdftotext: the
// figures of the result record of the same run, every updated month on its page,
// the Spanish texts, and a layout where no word runs into another.
#include "cases/fichero.h"
#include "common/texts.h"
#include "engine/periodo.h"
#include "refdata/refdata.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <map>
#include <sys/resource.h>

namespace {

// Holds what one run of the calculator leaves behind: its exit code, its standard output read as a
// JSON object, and its standard error as text.
struct Salida {
    int codigo;
    QJsonObject json;
    QString err;
};

// Runs the calculator with the given arguments and waits up to 60 seconds. If it times out, a
// failure is recorded but the fields are still returned. Output that is not a JSON object gives an
// empty `json`, so later lookups read empty values rather than crash.
Salida calc(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QV_CALC_EXE), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object(),
            QString::fromUtf8(p.readAllStandardError())};
}

// Builds the path of a saved case in the fixtures folder, adding the ".BCO" extension to the bare
// name.
QString fixture(const QString& nombre)
{
    return QStringLiteral(QV_FIXTURES_DIR "/cases/") + nombre + QStringLiteral(".BCO");
}

// Runs pdftotext with the given arguments. A timeout or a non-zero exit only adds a failure, and
// whatever reached standard output is still returned, so the caller's checks on the text fail as
// well.
QString pdftotext(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext (poppler-utils) failed: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages as pdftotext lays them out, blanks runs made one.
QStringList paginas(const QString& pdf)
{
    // pdftotext ends each page with a form feed, so splitting on it leaves one empty piece after
    // the last page. That piece is dropped here, and the list size then equals the page count.
    QStringList p = pdftotext({QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!p.isEmpty() && p.last().trimmed().isEmpty())
        p.removeLast();
    return p;
}

// Turns each run of spaces and newlines into one space. This lets a phrase that the layout spreads
// over several blanks or lines be found with `contains`. Tabs are left as they are.
QString simple(QString texto)
{
    return texto.replace(QRegularExpression(QStringLiteral("[ \\n]+")), QStringLiteral(" "));
}

// Formats an amount with thousands grouping and two decimals, as the report prints it, so expected
// strings can be built from the JSON numbers.
QString euros(double v)
{
    return qv::formatNumber(v, u"#,##0.00");
}

// An item of the result record is either an object holding its text under "texto" or a bare
// string. Both give the text, and a missing item gives an empty string.
QString texto(const QJsonObject& o, const char* item)
{
    const QJsonValue v = o.value(QLatin1String(item));
    return v.isObject() ? v.toObject().value(QStringLiteral("texto")).toString() : v.toString();
}

// Reads the "mes" text of one incapacity grade object in the result record.
QString grado(const QJsonObject& r, const char* g)
{
    return texto(r.value(QLatin1String(g)).toObject(), "mes");
}

// One row of the detail band: month with its mark, base, index, updated base.
const QRegularExpression kFila(QStringLiteral("(\\d{6}(?:-[PE])?) +([\\d.]+(?:,\\d\\d)?) +(\\d+,\\d{7}) +([\\d.]+(?:,\\d\\d)?)"));

// First and last month of the detail rows on each page of a period.
std::vector<std::pair<int, int>> mesesPorPagina(int meses)
{
    // The detail band starts at month 25, because the first 24 months go into total (A). The first
    // page takes 108 rows and each later page 144. For 420 months this gives 25–132, 133–276 and
    // 277–420, which is three pages.
    std::vector<std::pair<int, int>> r;
    int desde = 25;
    do {
        const int hasta = std::min(meses, desde - 1 + (r.empty() ? 108 : 144));
        r.emplace_back(desde, hasta);
        desde = hasta + 1;
    } while (desde <= meses);
    return r;
}

// Picks which lines of the result band are expected: a retirement pension, an incapacity under the
// later rules, or an incapacity under the earlier ones.
enum class Prestacion { Jubilacion, IncapacidadL40, IncapacidadAnterior };

// Checks the report of a case against the result record and months of the same run.
void comprobarInforme(const QString& caso, int paginasEsperadas, Prestacion prestacion = Prestacion::Jubilacion)
{
    SCOPED_TRACE(caso.toStdString());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    const Salida s = calc({QStringLiteral("--json"), QStringLiteral("--pdf"), pdf, caso});
    // Exit codes 0 and 1 both produce a report here. Any other code fails the case and shows the
    // calculator's standard error.
    ASSERT_TRUE(s.codigo == 0 || s.codigo == 1) << s.err.toStdString();
    const QJsonObject r = s.json.value(QStringLiteral("result")).toObject();
    const QJsonArray meses = s.json.value(QStringLiteral("months")).toArray();
    const QStringList pags = paginas(pdf);
    ASSERT_EQ(pags.size(), paginasEsperadas);
    // All pages are joined and their blanks collapsed, so each title-band figure can be looked for
    // wherever it falls.
    const QString todo = simple(pags.join(QLatin1Char(' ')));

    // The figures of the title band are those of the result record.
    const QString moneda = QStringLiteral(" €");
    QStringList esperados = {
        QStringLiteral("(A) Total últimos 2 años: ") + euros(r.value(QStringLiteral("suma24")).toDouble()),
        texto(r, "LSumaBasesAct"), texto(r, "LDivisor"), QStringLiteral("= ") + texto(r, "LBaseReguladora") + moneda};
    // Reads an item's "visible" flag; a missing item or flag counts as hidden.
    auto visible = [&r](const char* item) {
        return r.value(QLatin1String(item)).toObject().value(QStringLiteral("visible")).toBool();
    };
    if (prestacion == Prestacion::Jubilacion) {
        esperados << QStringLiteral("Base reguladora: ") + texto(r, "LBaseReguladora") + QStringLiteral(" X ")
                         + texto(r, "LCoefResultado") + QStringLiteral(" ( ") + texto(r, "LWCoef") + QStringLiteral(" X ")
                         + texto(r, "LWPorcen") + QStringLiteral(" X ") + texto(r, "LWFEI") + QStringLiteral(" ) = ")
                         + texto(r, "Lpension") + moneda;
        // The second line appears only when a lump sum or a complement is shown. "Pensión = " with
        // the final pension is added only when there is a complement. A lump sum on its own leaves
        // the line without its trailing space.
        if (visible("LCompMat") || visible("LComp") || visible("LTantoAlzado")) {
            QString segunda;
            if (visible("LTantoAlzado"))
                segunda += QStringLiteral("Tanto alzado (pago único): ") + texto(r, "LTantoAlzado") + moneda + QLatin1Char(' ');
            if (visible("LCompMat"))
                segunda += QStringLiteral("Compl. Matern.: ") + texto(r, "LCompMat") + QLatin1Char(' ');
            if (visible("LComp"))
                segunda += QStringLiteral("Compl. Demora: ") + texto(r, "LComp") + QLatin1Char(' ');
            if (visible("LCompMat") || visible("LComp"))
                esperados << segunda + QStringLiteral("Pensión = ") + texto(r, "LPensionFinal") + moneda;
            else
                esperados << segunda.trimmed();
        }
        // From 2026 both bases, the one applied marked.
        const bool anteriorAplicada = r.value(QStringLiteral("LBaseAnteriorAplicada")).toBool();
        // Each of the two regulatory bases is checked only when the record holds it. `aplicada` is
        // true for the earlier base when it was applied and for the new base when it was not, so
        // exactly one line carries "(aplicada)".
        for (const char* b : {"LBaseNueva", "LBaseAnterior"}) {
            const QJsonObject o = r.value(QLatin1String(b)).toObject();
            if (o.isEmpty())
                continue;
            const bool aplicada = (QLatin1String(b) == QLatin1String("LBaseAnterior")) == anteriorAplicada;
            // The rule text is matched without its "Base reguladora " prefix and with its blanks
            // collapsed, the same form the page text takes after `simple`.
            esperados << simple(o.value(QStringLiteral("regla")).toString().remove(QStringLiteral("Base reguladora ")))
                      << texto(o, "LSumaBases") + QStringLiteral(" / ") + texto(o, "LDivisor") + QStringLiteral(" = ")
                             + texto(o, "LBase") + moneda + (aplicada ? QStringLiteral(" (aplicada)") : QString());
        }
    } else if (prestacion == Prestacion::IncapacidadAnterior) {
        // For incapacity under the earlier rules, one line gives the amounts at 55, 75, 100 and
        // 150 percent.
        esperados << QStringLiteral("55 % = ") + texto(r, "LInv55") + QStringLiteral(" 75% = ") + texto(r, "LInv75")
                         + QStringLiteral(" 100% = ") + texto(r, "LInv100") + QStringLiteral(" 150% = ")
                         + texto(r, "LInv150");
    } else {
        // For incapacity under the later rules, the base times the percentage comes first, then
        // the month text of each grade.
        esperados << QStringLiteral("Base reguladora: ") + texto(r, "LBaseRegul2") + QStringLiteral(" X ")
                         + texto(r, "LWPorcenInv") + QStringLiteral(" = ") + texto(r, "LBaseRegul3") + moneda
                  << QStringLiteral("Total = ") + grado(r, "Inv40_55") + QStringLiteral(" / Tot. Cualif. = ")
                         + grado(r, "Inv40_75") + QStringLiteral(" / Absol. = ") + grado(r, "Inv40_100")
                         + QStringLiteral(" / G.I.(IPT) = ") + grado(r, "Inv40_GI");
    }
    // A phrase may sit on any page, because the search runs over the joined text.
    for (const QString& e : esperados)
        EXPECT_TRUE(todo.contains(e)) << e.toStdString();

    // Every updated month on its page, with the figures of the run.
    const auto rangos = mesesPorPagina(int(meses.size()));
    for (int p = 0; p < pags.size(); ++p) {
        SCOPED_TRACE(p + 1);
        // Every page must carry its own number in the footer, counting from 1.
        EXPECT_TRUE(simple(pags[p]).contains(QStringLiteral("Pág. : %1").arg(p + 1)));
        std::map<QString, QStringList> filas;
        // Rows are keyed by month and its P/E mark. A month matched twice on one page keeps only
        // its last figures. The count check below then catches both missing rows and extra rows.
        for (auto it = kFila.globalMatch(pags[p]); it.hasNext();) {
            const auto m = it.next();
            filas[m.captured(1)] = {m.captured(2), m.captured(3), m.captured(4)};
        }
        // The page index selects the month range computed for that page. The page count was
        // asserted above, so index and range stay aligned.
        const auto [desde, hasta] = rangos[size_t(p)];
        EXPECT_EQ(int(filas.size()), std::max(hasta - desde + 1, 0));
        for (int k = desde; k <= hasta; ++k) {
            // The month JSON array is zero-based, while the band numbers months from 1.
            const QJsonObject mes = meses[k - 1].toObject();
            const QString clave = mes.value(QStringLiteral("AnyMesBase")).toString();
            ASSERT_TRUE(filas.count(clave)) << k << " " << clave.toStdString();
            // Base and updated base are compared as formatted amounts. The index is compared as
            // the exact string the JSON holds, with its seven decimals.
            EXPECT_EQ(filas[clave], (QStringList{euros(mes.value(QStringLiteral("BaseCalculo")).toDouble()),
                                                 mes.value(QStringLiteral("IndiceAct")).toString(),
                                                 euros(mes.value(QStringLiteral("BaseAct")).toDouble())}))
                << k;
        }
        // Total (B) of the older years appears on the last page only. Every other page instead
        // ends with the note that the report continues.
        const bool ultima = p == pags.size() - 1;
        EXPECT_EQ(simple(pags[p]).contains(QStringLiteral("(B) Resto años: ")
                                           + euros(r.value(QStringLiteral("sumaAntiguas")).toDouble())),
                  ultima);
        EXPECT_EQ(pags[p].contains(QStringLiteral("Cont. pág. siguiente .../...")), !ultima);
    }
}

// A fixture saved again with another number of months, every base the same.
QString conMeses(const QTemporaryDir& dir, int meses, const char* desde = "e2e_l27_ordinaria",
                 const QString& base = QStringLiteral(" 2000,00"), const QString& moneda = QStringLiteral("E"))
{
    // Reads a fixture as of 1 January 2024, changes its month count and then fills months 1 to
    // `meses` with the same base, currency and default base type.
    qv::Supuesto caso;
    EXPECT_TRUE(qv::AbrirSupuesto(caso, fixture(QLatin1String(desde)), {}, QDate(2024, 1, 1)).leido);
    caso.NumMeses = meses;
    qv::NumMesesChange(caso);
    for (int k = 1; k <= meses; ++k) {
        caso.Bases[k] = qv::NumeroIndicado::leer(base);
        caso.MonedaBase[k] = qv::MonedaMes::leer(moneda);
        caso.TipoBase[k] = qv::TipoBaseMes();
    }
    // The file name carries the month count, so cases of different lengths can share one temporary
    // folder.
    const QString path = dir.filePath(QStringLiteral("Meses%1.BCO").arg(meses));
    // The test treats a false return of `Grabar` as a successful save.
    EXPECT_FALSE(qv::Grabar(caso, path, QDate(2024, 1, 1)));
    return path;
}

// The widest texts a case can hold: 35 years of the greatest base a month takes,
// in pesetas (the oldest updated the most), and identity and remarks at their
// full length.
QString extremo(const QTemporaryDir& dir)
{
    // Uses 420 months at "  999999" in pesetas, so that the longest amounts the band can print are
    // reached.
    const QString path = conMeses(dir, 420, "e2e_la40_pesetas", QStringLiteral("  999999"), QStringLiteral("P"));
    qv::Supuesto caso;
    EXPECT_TRUE(qv::AbrirSupuesto(caso, path, {}, QDate(2024, 1, 1)).leido);
    // Each identity field is filled to its full length with wide letters, so the title band shows
    // its widest texts.
    caso.numexp = QString(20, QLatin1Char('M'));
    caso.Nombre = QString(45, QLatin1Char('W'));
    caso.Dni = QString(12, QLatin1Char('W'));
    caso.Naf = QString(15, QLatin1Char('M'));
    caso.Observaciones2 = QString(70, QChar(u'Ñ'));
    EXPECT_FALSE(qv::Grabar(caso, path, QDate(2024, 1, 1)));
    return path;
}

// One word of a pdftotext bounding-box listing: its box in points and its text as it appears in
// the output.
struct Palabra {
    QRectF caja;
    QString texto;
};

// The words of every page with their boxes, in points.
std::vector<std::vector<Palabra>> palabras(const QString& pdf)
{
    // The pattern matches either a page tag, which captures nothing, or a word with its four
    // coordinates and its text. The text is taken as written, so XML entities stay encoded.
    static const QRegularExpression pagina(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                          "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<Palabra>> r;
    for (auto it = pagina.globalMatch(pdftotext({QStringLiteral("-bbox"), pdf, QStringLiteral("-")})); it.hasNext();) {
        const auto m = it.next();
        // An empty first capture means a new page has started. Each word that follows goes into
        // the list of the latest page.
        if (m.captured(1).isEmpty()) {
            r.emplace_back();
            continue;
        }
        // The box is built from its top-left corner (xMin, yMin) and its bottom-right corner
        // (xMax, yMax).
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        r.back().push_back({QRectF(a, b), m.captured(5)});
    }
    return r;
}

}  // namespace

TEST(InformePdf, FiguresAndMonthsMatchTheResultRecordOfTheSameRun)
{
    struct Caso {
        const char* fichero;
        int paginas;
        Prestacion prestacion;
    };
    // Each case names its fixture, the page count its report must have, and the kind of result
    // band it prints.
    const Caso casos[] = {
        {"e2e_l27_ordinaria", 3, Prestacion::Jubilacion},
        {"e2e_l27_demorada", 3, Prestacion::Jubilacion},
        {"e2e_l27_minimo", 3, Prestacion::Jubilacion},
        {"e2e_l40", 2, Prestacion::Jubilacion},
        {"e2e_la40_pesetas", 2, Prestacion::Jubilacion},
        {"actual_completo", 3, Prestacion::Jubilacion},
        {"e2e_l27_2026_demorada", 3, Prestacion::Jubilacion},
        {"e2e_l27_2026_anterior", 3, Prestacion::Jubilacion},
        {"e2e_incapacidad_l27", 1, Prestacion::IncapacidadL40},
        {"e2e_incapacidad_la40", 1, Prestacion::IncapacidadAnterior},
    };
    for (const Caso& c : casos)
        comprobarInforme(fixture(QLatin1String(c.fichero)), c.paginas, c.prestacion);
}

// Art. 210.3 from 2026: beside the pension reduced on the maximum by the whole
// art. 208.2 coefficient, the report tells the reading of DT 34ª.1.
TEST(InformePdf, TheDisputedReadingOfDT34BesideAnEarlyPensionOf2026)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    // The early pension of this fixture must show the disputed DT 34ª.1 amount beside the reduced
    // one.
    ASSERT_EQ(calc({QStringLiteral("--pdf"), pdf, fixture(QStringLiteral("e2e_l27_2026_voluntaria"))}).codigo, 0);
    const QString todo = simple(paginas(pdf).join(QLatin1Char(' ')));
    EXPECT_TRUE(todo.contains(QStringLiteral("DT 34ª.1: 3.292,41 €, criterio discutido"))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(QStringLiteral("= 3.183,22 €"))) << todo.toStdString();
}

TEST(InformePdf, SpanishTextsOfEveryBand)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    ASSERT_EQ(calc({QStringLiteral("--pdf"), pdf, fixture(QStringLiteral("e2e_l27_ordinaria"))}).codigo, 0);
    const QString todo = simple(paginas(pdf).join(QLatin1Char(' ')));

    QString error;
    // The legend's rates are read from the shipped database, so the expected text follows whatever
    // estimates it holds. A missing estimates row falls back to a default row.
    const auto bd = qv::refdata::RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
    ASSERT_TRUE(bd) << error.toStdString();
    const auto est = bd->estimates().value_or(qv::refdata::EstimaLinealRow{});
    // Formats a rate with one decimal followed by "% anual", as the legend prints it.
    auto anual = [](double v) { return qv::formatNumber(v, u"0.0% anual"); };

    const QString textos[] = {
        QStringLiteral("CALCULO BASE REGULADORA"),
        QStringLiteral("Núm. Expte.: EXP-2024/0031"),
        QStringLiteral("Nombre: José Pérez Núñez, Mª Ángeles"),
        QStringLiteral("D.N.I.: 12345678Z Nº. Afil. 281234567840"),
        QStringLiteral("Fecha hecho causante: 15/06/2023 Fecha nacimiento 10/09/1957"),
        QStringLiteral("Edad: 65 años y 9 meses. JUBILACIÓN Ley 27/2011 Régimen: Autónomos"),
        QStringLiteral("Desde : 05/1998 hasta : 04/2023 Cotizaciones: 14600 días = 40 años 0 meses"),
        QStringLiteral("Compl. Mat. No Benef. C.Hijos 0 Dias: 0"),
        QStringLiteral("Mes Base Cot. Mes Base Cot."),
        QStringLiteral("Núm. Meses Reglam."),
        QStringLiteral("1.650,00 - (IRPF 12,50% = 206,25) Líquido = 1.443,75 €"),
        QStringLiteral("Mes Base Cot. Ind. act. Base act Mes Base Cot. Ind. act. Base act Mes Base Cot. Ind. act. Base act"),
        QStringLiteral("Quorvan v.7.7.13 1/11/23 e2e_l27_ordinaria.bco"),
        QStringLiteral("Indices: IPC21 E=Estimados ") + anual(est.EstIPC) + QStringLiteral(" / P=Provisionales Pensión min: ")
            + anual(est.EstMinPension) + QStringLiteral(" Pensión max.: ") + anual(est.EstTopePension),
    };
    for (const QString& t : textos)
        EXPECT_TRUE(todo.contains(t)) << t.toStdString();
}

TEST(InformePdf, PeriodsAtTheEdgesOfTheDetailBand)
{
    QTemporaryDir dir;
    // Under 25 months nothing is updated: no report, and the reason.
    const QString pdf24 = dir.filePath(QStringLiteral("24.pdf"));
    // With 24 months no base is updated. The run must end with code 5, give the reason on standard
    // error and write no file.
    const Salida corto = calc({QStringLiteral("--pdf"), pdf24, conMeses(dir, 24)});
    EXPECT_EQ(corto.codigo, 5);
    EXPECT_TRUE(corto.err.contains(QStringLiteral("No requiere actualización de bases por ser inferior a 25 meses")))
        << corto.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf24));

    // 25 months is the smallest case that has a detail band: one row on one page. 420 months fills
    // three pages.
    comprobarInforme(conMeses(dir, 25), 1);
    comprobarInforme(conMeses(dir, 420), 3);
}

TEST(InformePdf, AFolderThatCannotBeWrittenLeavesNoFileAndSaysSo)
{
    QTemporaryDir dir;
    // The target path lies under folders that do not exist, so the report cannot be created. The
    // run must fail with code 5 and leave nothing at that path.
    const QString pdf = dir.filePath(QStringLiteral("no/existe/informe.pdf"));
    const Salida s = calc({QStringLiteral("--pdf"), pdf, fixture(QStringLiteral("e2e_l27_ordinaria"))});
    EXPECT_EQ(s.codigo, 5);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Fallo en la escritura"))) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

namespace {

// Returns the bytes of a file, or an empty array when it cannot be opened.
QByteArray contenido(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(InformePdf, AReportCutShortByTheFileSizeLimitKeepsTheOldOne)
{
    QTemporaryDir dir;
    const QString caso = fixture(QStringLiteral("e2e_l27_ordinaria"));
    const QString entero = dir.filePath(QStringLiteral("entero.pdf"));
    ASSERT_EQ(calc({QStringLiteral("--pdf"), entero, caso}).codigo, 0);
    // The size of a complete report of the same case, which sets the limit below.
    const qint64 largo = QFileInfo(entero).size();
    ASSERT_GT(largo, 1000);

    // The limit falls in the last bytes of the report, written when it is closed.
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    // The old contents must survive the failed run unchanged.
    qvtest::writeFile(pdf, "the report of an earlier run");
    QProcess p;
    // Runs in the child before the calculator starts. Ignoring SIGXFSZ makes the write past the
    // limit fail with an error instead of killing the process. A limit 20 bytes short of the full
    // size lets almost all of the report be written.
    p.setChildProcessModifier([limite = rlim_t(largo - 20)] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{limite, limite};
        setrlimit(RLIMIT_FSIZE, &r);
    });
    p.start(QStringLiteral(QV_CALC_EXE), {QStringLiteral("--pdf"), pdf, caso});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 5);
    EXPECT_TRUE(p.readAllStandardError().contains("Fallo en la escritura"));
    EXPECT_EQ(contenido(pdf), QByteArray("the report of an earlier run"));
    // Only the complete report and the old one remain, so no partial or temporary file was left in
    // the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(InformePdf, AReportOnAFullFileSystemKeepsTheOldOne)
{
    // A small file system of its own, filled up, in a namespace of the child.
    const QString guion = QStringLiteral(
        "echo montando; mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 77\n"
        "printf 'old report' > \"$1/informe.pdf\"\n"
        "cat /dev/zero > \"$1/relleno\" 2>/dev/null\n"
        "\"$2\" --pdf \"$1/informe.pdf\" \"$3\"; codigo=$?\n"
        "[ \"$(cat \"$1/informe.pdf\")\" = 'old report' ] || exit 70\n"
        "[ \"$(ls \"$1\" | wc -l)\" = 2 ] || exit 71\n"
        "exit $codigo\n");
    // The arguments after the script become $0 to $3 inside it. "sh" is $0, followed by the
    // folder, the calculator and the fixture. Running as root in a new user and mount namespace
    // lets the script mount its own tmpfs.
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("unshare"), {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                        QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"), guion,
                                        QStringLiteral("sh"), dir.path(), QStringLiteral(QV_CALC_EXE),
                                        fixture(QStringLiteral("e2e_l27_ordinaria"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The test is skipped when the script never started, shown by the missing "montando", or when
    // the mount failed and the script exited with 77.
    if (!p.readAllStandardOutput().contains("montando") || p.exitCode() == 77)
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Codes 70 and 71 come from the script's own checks. Any other code is the calculator's, and
    // it must be 5.
    EXPECT_EQ(p.exitCode(), 5) << "70: old report changed, 71: a temporary file was left\n" << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Fallo en la escritura"))) << err.toStdString();
}

TEST(InformePdf, NoWordRunsIntoAnotherOrOffThePage)
{
    // The printable area in points: A4 less 13 mm left, 7 mm right, 10 mm top and bottom.
    const QRectF area(QPointF(13 / 25.4 * 72, 10 / 25.4 * 72), QPointF((210 - 7) / 25.4 * 72, (297 - 10) / 25.4 * 72));
    QTemporaryDir casos;
    for (const QString& f : {fixture(QStringLiteral("actual_completo")), fixture(QStringLiteral("e2e_incapacidad_l27")),
                             fixture(QStringLiteral("e2e_l27_2026_demorada")), extremo(casos)}) {
        SCOPED_TRACE(f.toStdString());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
        // The exit code is not checked here. The checks rely on the PDF having pages, each holding
        // more than 100 words.
        calc({QStringLiteral("--pdf"), pdf, f});
        const auto porPagina = palabras(pdf);
        ASSERT_FALSE(porPagina.empty());
        for (const auto& ps : porPagina) {
            ASSERT_GT(ps.size(), 100u);
            for (size_t i = 0; i < ps.size(); ++i) {
                // Every word box must lie within the printable area, with half a point of slack on
                // each side.
                EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ps[i].caja)) << ps[i].texto.toStdString();
                for (size_t j = i + 1; j < ps.size(); ++j) {
                    const QRectF comun = ps[i].caja.intersected(ps[j].caja);
                    // Only overlaps wider and taller than 0.2 pt count, so boxes that merely touch
                    // pass. Every pair of words on a page is compared.
                    EXPECT_FALSE(comun.width() > 0.2 && comun.height() > 0.2)
                        << ps[i].texto.toStdString() << " / " << ps[j].texto.toStdString();
                }
            }
        }
    }
}

/*
 * Checks the help pages in the QV_HELP_DIR folder. Each listed topic must exist as UTF-8 HTML that
 * declares its charset and has a non-empty title and h1. It must load nothing external, link only
 * to existing files, and link back to the introduction. A second test checks that the introduction
 * links to every other topic. Both tests rely on the regular-expression helpers below rather than
 * an HTML parser.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {

// The topics the program opens by name (the "?" buttons, "Manual ayuda" and
// "Historial versiones") and those the index alone leads to.
const QStringList kTemas = {
    QStringLiteral("Introduccion"),
    QStringLiteral("Historiaversiones"),
    QStringLiteral("involuntario"),
    QStringLiteral("anticipadaL27"),
    QStringLiteral("CondicionMutualista"),
    QStringLiteral("Posterior65"),
    QStringLiteral("Posterior65L27"),
    QStringLiteral("CotMas65"),
    QStringLiteral("CuidadoHijos"),
    QStringLiteral("SupAplicaL40"),
    QStringLiteral("DT8pto3"),
    QStringLiteral("CompMaternidad"),
    QStringLiteral("EntradaBases"),
    QStringLiteral("SupuestosL27"),
    QStringLiteral("Utilidades"),
};

// Every page except the introduction must link here; a link with a fragment still counts, because
// fragments are stripped.
const QString kInicio = QStringLiteral("Introduccion.html");

QString rutaTema(const QString& tema)
{
    // Topic names map straight to file names in the help folder, for example «CotMas65» to
    // «CotMas65.html».
    return QDir(QStringLiteral(QV_HELP_DIR)).filePath(tema + QStringLiteral(".html"));
}

// Targets of every href, without their #fragment.
QSet<QString> enlaces(const QString& html)
{
    // Only double-quoted href values are found; a single-quoted or unquoted link is neither
    // checked nor counted.
    static const QRegularExpression href(QStringLiteral(R"re(href\s*=\s*"([^"]*)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<QString> destinos;
    for (auto it = href.globalMatch(html); it.hasNext();) {
        // «Utilidades.html#x» becomes «Utilidades.html», while a same-page «#x» becomes empty,
        // which the first test refuses.
        destinos.insert(it.next().captured(1).section(QLatin1Char('#'), 0, 0));
    }
    return destinos;
}

QString textoDe(const QString& html, const QString& etiqueta)
{
    // Built on each call because the tag varies. Only the first element with that tag is read,
    // across lines, with inner tags stripped and blanks trimmed.
    const QRegularExpression re(QStringLiteral("<%1[^>]*>(.*?)</%1>").arg(etiqueta),
                                QRegularExpression::CaseInsensitiveOption
                                    | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    return re.match(html).captured(1).remove(marcas).trimmed();
}

}  // namespace

TEST(AyudaPaginas, CadaTemaEsUnaPaginaUtf8AutonomaConTituloYEnlacesVivos)
{
    // Refuses any script, image, stylesheet, frame or object tag, any src attribute, and any
    // «http:» or «https:», even in plain text.
    static const QRegularExpression recursoExterno(
        QStringLiteral(R"re(<(script|img|link|iframe|object)\b|\bsrc\s*=|https?:)re"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& tema : kTemas) {
        SCOPED_TRACE(tema.toStdString());
        QFile fichero(rutaTema(tema));
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        const QByteArray bytes = fichero.readAll();
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString html = utf8(bytes);
        // The decoder's error flag shows whether any byte was not valid UTF-8.
        EXPECT_FALSE(utf8.hasError());
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">"), Qt::CaseInsensitive));
        EXPECT_FALSE(textoDe(html, QStringLiteral("title")).isEmpty());
        EXPECT_FALSE(textoDe(html, QStringLiteral("h1")).isEmpty());
        EXPECT_FALSE(html.contains(recursoExterno)) << "the help viewer shows local pages only";

        const QSet<QString> destinos = enlaces(html);
        for (const QString& destino : destinos) {
            EXPECT_FALSE(destino.isEmpty());
            // Link targets are resolved in the help folder itself, so pages can only link to files
            // beside them.
            EXPECT_TRUE(QFile::exists(QDir(QStringLiteral(QV_HELP_DIR)).filePath(destino)))
                << destino.toStdString();
        }
        if (tema != QStringLiteral("Introduccion")) {
            EXPECT_TRUE(destinos.contains(kInicio));
        }
    }
}

TEST(AyudaPaginas, LaIntroduccionLlevaATodosLosTemas)
{
    QFile fichero(rutaTema(QStringLiteral("Introduccion")));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    // Decoded without an error check, since the first test already checks each page's encoding.
    const QSet<QString> destinos = enlaces(QString::fromUtf8(fichero.readAll()));
    for (const QString& tema : kTemas) {
        if (tema != QStringLiteral("Introduccion")) {
            EXPECT_TRUE(destinos.contains(tema + QStringLiteral(".html"))) << tema.toStdString();
        }
    }
}

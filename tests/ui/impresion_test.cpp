// The printing commands of the result page: preview, printing and PDF export,
// with printers that write PDF files read back with poppler-utils.
#include "ui/impresion.h"

#include "support/caso_informe.h"
#include "support/dialogos_grabados.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Builds the report of a computed case with the given number of months, on the fixed date
// 01/02/2024 so that dated text stays the same between runs.
qv::InformeCalculo informeDe(int meses)
{
    const qv::Supuesto caso = qvtest::casoCalculado(meses);
    return qv::ConstruirInforme(caso, qvtest::resultadoCalculado(caso), {}, {}, QDate(2024, 2, 1));
}

// Runs a poppler-utils tool and returns its standard output; a 30-second timeout or a non-zero
// exit adds a failure, but whatever output was read is still returned.
QString poppler(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << programa.toStdString() << " (poppler-utils) failed";
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginas(const QString& pdf)
{
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    // The count follows the six-character "Pages:" label of pdfinfo; with no such line the result
    // is 0, which fails the page checks.
    const qsizetype i = info.indexOf(QStringLiteral("Pages:"));
    return i < 0 ? 0 : info.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

QString texto(const QString& pdf)
{
    // "-" makes pdftotext write the text to standard output instead of a file.
    return poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

// A printer that writes a PDF file.
struct ImpresoraFichero {
    // High resolution with PDF output, so each print lands in the file at path for the checks that
    // read it back.
    explicit ImpresoraFichero(const QString& path) : impresora(QPrinter::HighResolution)
    {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(path);
    }
    QPrinter impresora;
};

const QString kSinActualizacion = QStringLiteral("No requiere actualización de bases por ser inferior a 25 meses");

}  // namespace

TEST(ImpresionInforme, PreviewOfEveryPageMaximisedAtPageWidthWithTheCaseName)
{
    // 300 months give a three-page report.
    const qv::InformeCalculo informe = informeDe(300);
    qv::VistaPreviaInforme vista(informe, nullptr);
    auto* hojas = vista.findChild<QPrintPreviewWidget*>();
    ASSERT_TRUE(hojas);
    hojas->updatePreview();
    EXPECT_EQ(hojas->pageCount(), 3);
    EXPECT_EQ(hojas->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // The action is checked only when the preview exposes it under that object name.
    if (const auto* ancho = vista.findChild<QAction*>(QStringLiteral("fitWidthAction"))) {
        EXPECT_TRUE(ancho->isChecked());
    }
    EXPECT_TRUE(vista.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(vista.windowTitle(), QStringLiteral("Íñigo Muñoz Güell"));
}

TEST(ImpresionInforme, PrintingPutsTheReportOnThePrinter)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("impreso.pdf"));
    ImpresoraFichero f(pdf);
    QWidget ventana;
    qvtest::DialogosGrabados dialogos;
    // A 133-month report prints on two pages, the first ending with the continuation mark.
    qv::ImprimirInforme(informeDe(133), &ventana, dialogos, &f.impresora);
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.impresora.docName(), QStringLiteral("Íñigo Muñoz Güell"));
    EXPECT_EQ(paginas(pdf), 2);
    const QString t = texto(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Cont. pág. siguiente .../...")));
    EXPECT_TRUE(t.contains(QStringLiteral("(B) Resto años: 114.450,00")));
}

TEST(ImpresionInforme, UnderTwentyFiveMonthsNoCommandProducesTheReport)
{
    const qv::InformeCalculo informe = informeDe(24);
    QTemporaryDir dir;
    QWidget ventana;
    ventana.resize(400, 300);

    qvtest::DialogosGrabados vista;
    qv::VisualizarInforme(informe, &ventana, vista);
    // With 24 months, VisualizarInforme shows only this message, with the hint to print the
    // screen.
    EXPECT_EQ(vista.mensajes, QStringList{kSinActualizacion
                                          + QStringLiteral(" \n\r pulse sobre la impresora si quiere una copia de la pantalla")});

    // Printing prints the window instead: one page with its image and no text.
    const QString pdf = dir.filePath(QStringLiteral("ventana.pdf"));
    ImpresoraFichero f(pdf);
    qvtest::DialogosGrabados impresion;
    qv::ImprimirInforme(informe, &ventana, impresion, &f.impresora);
    EXPECT_EQ(impresion.mensajes, QStringList{kSinActualizacion});
    EXPECT_EQ(paginas(pdf), 1);
    EXPECT_TRUE(texto(pdf).trimmed().isEmpty());

    qvtest::DialogosGrabados exportacion;
    // The one queued file name is never asked for, so no file appears.
    exportacion.ficheros.push_back(dir.filePath(QStringLiteral("no.pdf")));
    qv::ExportarInformePDF(informe, qvtest::casoCalculado(24), exportacion);
    EXPECT_EQ(exportacion.mensajes, QStringList{kSinActualizacion});
    EXPECT_TRUE(exportacion.guardados.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no.pdf"))));
}

TEST(ImpresionInforme, PdfExportProposesTheCaseNameInItsFolderAndTellsTheFile)
{
    const qv::Supuesto caso = qvtest::casoCalculado(300);
    const qv::InformeCalculo informe = informeDe(300);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Caso1.pdf"));

    qvtest::DialogosGrabados d;
    // The three queued names are used one per export: a real path, an empty one that acts as a
    // cancel, and one in a missing folder that makes the write fail.
    d.ficheros = {pdf, QString(), dir.filePath(QStringLiteral("no/existe.pdf"))};
    qv::ExportarInformePDF(informe, caso, d);
    ASSERT_EQ(d.guardados.size(), 1);
    // guardados records the save dialog's folder, filter and proposed name, which is the case name
    // with .pdf.
    EXPECT_EQ(d.guardados[0], (QStringList{QStringLiteral("/casos/"), QStringLiteral("pdf (*.pdf)"), QStringLiteral("Caso1.pdf")}));
    EXPECT_EQ(d.mensajes, QStringList{QStringLiteral("Generado el fichero: ") + QDir::toNativeSeparators(pdf)});
    EXPECT_EQ(paginas(pdf), 3);

    // Cancelled: nothing written, nothing said.
    qv::ExportarInformePDF(informe, caso, d);
    // The cancelled export adds no message, so the count stays at one.
    EXPECT_EQ(d.mensajes.size(), 1);

    qv::ExportarInformePDF(informe, caso, d);
    EXPECT_EQ(d.mensajes.last(), QStringLiteral("Fallo en la escritura"));
}

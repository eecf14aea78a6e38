/*
 * Paints a Listado of periods page by page into a print preview. Every page gets a title, column
 * captions and a rule at the top, rows below, and an optional page number at the foot.
 * PrevisualizarListado owns the printer and runs the preview modally. pintarListado runs whenever
 * the preview asks for pages.
 */
#include "ui/listadosperiodos.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

namespace qv {

namespace {

void pintarListado(QPrinter* printer, const Listado& listado, bool numerarPaginas)
{
    QPainter p(printer);
    // The painter's origin is the corner of the printable area, so the page is treated as starting
    // at 0,0 with that area's size.
    const QRect pagina = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect area(0, 0, pagina.width(), pagina.height());
    QFont letra(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(letra);
    const QFontMetrics fm(letra, printer);
    // Each line is the font height plus a third; for example, a 30-pixel font gives 40-pixel rows.
    const int alto = fm.height() + fm.height() / 3;
    const int columnas = int(listado.columnas.size());
    // Dates and figures are narrow; the regime name takes what is left.
    const double pesos[] = {1.2, 1.2, 0.8, 0.6, 1.0, 1.0, 1.6};
    double total = 0;
    for (int c = 0; c < columnas; ++c)
        total += c < 7 ? pesos[c] : 1.0;
    QList<int> x{0};
    // Columns past the seventh weigh 1.0. With seven columns the weights sum to 7.4, so on a
    // 7400-pixel width the first column is 1200 wide. Truncating to int can leave the last few
    // pixels unused.
    for (int c = 0; c < columnas; ++c)
        x << x.last() + int(area.width() * (c < 7 ? pesos[c] : 1.0) / total);

    int numeroPagina = 1;
    int fila = 0;
    const int cabecera = 3 * alto;
    const int pie = numerarPaginas ? 2 * alto : 0;
    // A do-while is used so that a listing with no rows still prints one page with its header.
    do {
        if (numeroPagina > 1)
            printer->newPage();
        QFont titulo = letra;
        titulo.setBold(true);
        titulo.setPointSize(12);
        p.setFont(titulo);
        p.drawText(QRect(0, 0, area.width(), 2 * alto), Qt::AlignLeft | Qt::AlignVCenter, listado.titulo);
        p.setFont(letra);
        for (int c = 0; c < columnas; ++c)
            p.drawText(QRect(x[c], 2 * alto, x[c + 1] - x[c], alto), Qt::AlignLeft | Qt::AlignVCenter,
                       listado.columnas[c]);
        p.drawLine(0, cabecera, area.width(), cabecera);
        int y = cabecera;
        // A row is drawn only if it fits above the footer space reserved for the page number; the
        // remaining rows go to the next page.
        while (fila < listado.filas.size() && y + alto <= area.height() - pie) {
            const QStringList& celdas = listado.filas[fila];
            // Cells past the column count are dropped, and missing cells are left blank.
            for (int c = 0; c < columnas && c < celdas.size(); ++c)
                p.drawText(QRect(x[c], y, x[c + 1] - x[c], alto), Qt::AlignLeft | Qt::AlignVCenter, celdas[c]);
            y += alto;
            ++fila;
        }
        if (numerarPaginas)
            p.drawText(QRect(0, area.height() - alto, area.width(), alto), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("Pág. nº ") + QString::number(numeroPagina));
        ++numeroPagina;
    } while (fila < listado.filas.size());
}

}  // namespace

void PrevisualizarListado(const Listado& listado, bool numerarPaginas, QWidget* padre)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog vista(&printer, padre);
    vista.setWindowTitle(listado.titulo);
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&](QPrinter* p) { pintarListado(p, listado, numerarPaginas); });
    vista.exec();
}

}  // namespace qv

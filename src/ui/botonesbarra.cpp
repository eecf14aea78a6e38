/*
 * Builds the main tool bar's buttons. prepararBarra sets the bar's look once; each anadirBoton
 * call then finds an icon by the button's name, first among the platform style's standard pixmaps,
 * then in a table of text glyphs drawn on a coloured plate. The action also takes that name as its
 * objectName.
 */
#include "ui/botonesbarra.h"

#include <QAction>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

namespace qv {

namespace {

// A glyph on a rounded plate, for the buttons the platform has no icon for.
QIcon iconoGlifo(const QString& glifo, const QColor& color)
{
    // The pixmap starts transparent, so only the rounded plate, inset 2 pixels on each side of the
    // 40-pixel square, is painted.
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(color);
    pintor.setPen(Qt::NoPen);
    pintor.drawRoundedRect(QRectF(2, 2, 36, 36), 6, 6);
    pintor.setPen(Qt::white);
    QFont f = pintor.font();
    f.setBold(true);
    // Glyphs of three or more characters, such as "Imp" or "Pant", get 13-pixel text so they fit
    // the 36-pixel plate; one- or two-character glyphs like "%" or "25" get 20.
    f.setPixelSize(glifo.size() > 2 ? 13 : 20);
    pintor.setFont(f);
    pintor.drawText(p.rect(), Qt::AlignCenter, glifo);
    return QIcon(p);
}

QIcon iconoBoton(const char* nombre, QStyle* estilo)
{
    static const std::pair<const char*, QStyle::StandardPixmap> estandar[] = {
        {"BotNuevo", QStyle::SP_FileIcon},
        {"BotAbrir", QStyle::SP_DialogOpenButton},
        {"BotGuardar", QStyle::SP_DialogSaveButton},
        {"BotStop", QStyle::SP_DialogCloseButton},
        {"BotBuscar", QStyle::SP_FileDialogContentsView},
        {"BotActualiza", QStyle::SP_BrowserReload},
    };
    for (const auto& [n, icono] : estandar)
        if (qstrcmp(n, nombre) == 0)
            return estilo->standardIcon(icono);
    static const std::tuple<const char*, const char*, QRgb> glifos[] = {
        {"BotImprimir", "Imp", 0x37474f}, {"BotPantalla", "Ver", 0x37474f}, {"BotCalcu", "+−", 0x2e7d32},
        {"BotRet", "%", 0xc62828},        {"BotCarJub", "Sim", 0x1565c0},   {"BotImpPant", "Pant", 0x546e7a},
        {"BotImpPDF", "PDF", 0xb71c1c},   {"BotMes25", "25", 0x6a1b9a},
    };
    for (const auto& [n, glifo, color] : glifos)
        if (qstrcmp(n, nombre) == 0)
            return iconoGlifo(QString::fromUtf8(glifo), QColor(color));
    // A name found in neither table gives a null icon, so the button shows only its text.
    return QIcon();
}

}  // namespace

void prepararBarra(QToolBar* barra)
{
    barra->setObjectName(QStringLiteral("ToolBar"));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(20, 20));
}

QAction* anadirBoton(QToolBar* barra, const char* nombre, const QString& texto, const QString& hint)
{
    auto* a = barra->addAction(iconoBoton(nombre, barra->style()), texto);
    a->setObjectName(QLatin1String(nombre));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    return a;
}

}  // namespace qv

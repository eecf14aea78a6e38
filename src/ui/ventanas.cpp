/*
 * Builds and runs the small modal windows of the main window. Each function makes its QDialog on
 * the stack, creates the widgets as its children so they go with it, runs exec() and only then
 * reads what the user left in them, so nothing outlives the call. The about box takes the maker's
 * addresses from datosFabricante, and the date picker replaces the calendar's own navigation bar
 * with its own buttons and title.
 */
#include "ui/ventanas.h"

#include "app/datamodule.h"
#include "bases/herramientas.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace qv {

namespace {

// A dialog that a click anywhere on it closes, as the about box does.
class DialogoCierraAlPulsar : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // The base class handles the press first, then accept() closes the dialog as accepted,
    // whatever part of it was clicked.
    void mousePressEvent(QMouseEvent* e) override
    {
        QDialog::mousePressEvent(e);
        accept();
    }
};

QLabel* enlace(const QString& texto, const QString& url, QWidget* padre)
{
    // The address and the shown text are both HTML-escaped before they go into the anchor, so a
    // stored value holding & or < cannot break the markup.
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), texto.toHtmlEscaped()), padre);
    // With external links on, a click hands the address to the desktop's default handler instead
    // of emitting a signal.
    l->setOpenExternalLinks(true);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return l;
}

}  // namespace

refdata::DatosRow datosFabricante(const TMD& md)
{
    // With no database the list is empty and a default row is returned; otherwise the first row of
    // servers() is used and any further rows are ignored.
    const auto filas = md.BD() ? md.BD()->servers() : QList<refdata::DatosRow>();
    return filas.isEmpty() ? refdata::DatosRow() : filas.front();
}

bool MostrarAvisoInicial(const QString& pagina, QWidget* padre, bool* noVolverAMostrar)
{
    QDialog d(padre);
    d.setObjectName(QStringLiteral("FormAvisoInicial"));
    d.setWindowTitle(QStringLiteral("Aviso inicial"));
    auto* capa = new QVBoxLayout(&d);
    // The rules in force from 2022 are computed here too, so the notice no
    // longer sends those cases to the sibling program.
    for (const QString& linea :
         {QStringLiteral("Este programa calcula jubilaciones conforme a la Ley 27/2011"),
          QStringLiteral("y la Ley 40/2007, ambas aplicables en algunos supuestos."),
          QStringLiteral("Para hechos causantes a partir del 1-1-2022 aplica la legislación vigente en su fecha:"),
          QStringLiteral("anticipada por meses, complemento por demora y, desde 2026, la doble base reguladora.")})
        capa->addWidget(new QLabel(linea, &d));
    // Stays false when the user continues or closes the window, so only the page button turns the
    // result to false.
    bool salir = false;
    if (!pagina.isEmpty()) {
        capa->addWidget(new QLabel(
            QStringLiteral("Para acceder a la descarga de TRAMAVITA en su caso,  pulse sobre el siguiente icono"), &d));
        auto* icono = new QPushButton(QStringLiteral("TRAMAVITA"), &d);
        icono->setObjectName(QStringLiteral("IconoTramavita"));
        // The lambda takes d and salir by reference; it can only run during d.exec() below, while
        // both still exist. It opens the page before accepting, so the return value tells this
        // choice apart even though the dialog closes just as it does with the continue button.
        QObject::connect(icono, &QPushButton::clicked, &d, [&] {
            QDesktopServices::openUrl(QUrl(pagina));
            salir = true;
            d.accept();
        });
        capa->addWidget(icono, 0, Qt::AlignCenter);
    }
    auto* noVolver = new QCheckBox(QStringLiteral("No volver a mostrar"), &d);
    noVolver->setObjectName(QStringLiteral("CKNoVolverAMostrar"));
    auto* continuar = new QPushButton(QStringLiteral("Continuar con Quorvan"), &d);
    continuar->setObjectName(QStringLiteral("BotContinuar"));
    continuar->setDefault(true);
    QObject::connect(continuar, &QPushButton::clicked, &d, &QDialog::accept);
    auto* pie = new QHBoxLayout;
    pie->addWidget(noVolver);
    pie->addStretch();
    pie->addWidget(continuar);
    capa->addLayout(pie);
    d.exec();
    // The tick is read after exec() whichever way the dialog closed, the page button included.
    if (noVolverAMostrar)
        *noVolverAMostrar = noVolver->isChecked();
    return !salir;
}

void MostrarAcercaDe(TMD& md, QWidget* padre)
{
    DialogoCierraAlPulsar d(padre);
    d.setObjectName(QStringLiteral("FormAcercade"));
    d.setWindowTitle(QStringLiteral("Acerca de ..."));
    auto* capa = new QVBoxLayout(&d);
    auto* titulo = new QLabel(TMD::TituloAplicacion, &d);
    QFont f = titulo->font();
    f.setBold(true);
    // The title is 1.4 times the dialog font, so a 10 point font gives 14 points.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    capa->addWidget(titulo);
    capa->addWidget(new QLabel(QStringLiteral("Versión: ") + TMD::VersionPrograma, &d));
    capa->addWidget(new QLabel(QStringLiteral("Fecha:") + TMD::FechaPrograma, &d));
    capa->addWidget(new QLabel(QStringLiteral("Tablas: ") + md.VersionDB, &d));
    capa->addWidget(new QLabel(QStringLiteral("Supuestos: ") + TMD::VersionMinSupuestos, &d));
    const refdata::DatosRow fabricante = datosFabricante(md);
    // Each link is added only when its field is non-empty, so a database without maker data shows
    // just the version lines.
    if (!fabricante.DIR_CORREO.isEmpty())
        capa->addWidget(enlace(fabricante.DIR_CORREO, QStringLiteral("mailto:") + fabricante.DIR_CORREO, &d));
    if (!fabricante.PAG_WEB.isEmpty())
        capa->addWidget(enlace(fabricante.PAG_WEB, fabricante.PAG_WEB, &d));
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
    QObject::connect(ok, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    capa->addWidget(ok);
    d.exec();
}

std::optional<QDate> ElegirFecha(const QDate& inicial, QWidget* padre)
{
    QDialog d(padre);
    d.setObjectName(QStringLiteral("FormFecha"));
    d.setWindowTitle(QStringLiteral("Seleccione fecha"));
    auto* capa = new QVBoxLayout(&d);

    auto* calendario = new QCalendarWidget(&d);
    calendario->setObjectName(QStringLiteral("Calendario"));
    calendario->setFirstDayOfWeek(Qt::Monday);
    calendario->setNavigationBarVisible(false);
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    // An invalid starting date falls back to today, so the calendar always opens on a real month.
    calendario->setSelectedDate(inicial.isValid() ? inicial : QDate::currentDate());

    auto* cabecera = new QHBoxLayout;
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, &d);
        b->setObjectName(QLatin1String(nombre));
        // Auto-default is off so that a navigation button holding the focus does not take over the
        // Enter key.
        b->setAutoDefault(false);
        b->setFixedWidth(32);
        return b;
    };
    auto* anyoAnterior = boton("BotAnyoAnterior", QStringLiteral("<<"));
    auto* mesAnterior = boton("BotMesAnterior", QStringLiteral("<"));
    auto* titulo = new QLabel(&d);
    titulo->setObjectName(QStringLiteral("TituloMes"));
    titulo->setAlignment(Qt::AlignCenter);
    auto* mesSiguiente = boton("BotMesSiguiente", QStringLiteral(">"));
    auto* anyoSiguiente = boton("BotAnyoSiguiente", QStringLiteral(">>"));
    for (QWidget* w : {static_cast<QWidget*>(anyoAnterior), static_cast<QWidget*>(mesAnterior),
                       static_cast<QWidget*>(titulo), static_cast<QWidget*>(mesSiguiente),
                       static_cast<QWidget*>(anyoSiguiente)})
        cabecera->addWidget(w, w == titulo ? 1 : 0);

    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    // The locale's standalone month name gets its first letter upper-cased, then a comma and the
    // year follow, so month 3 shows as Marzo, and the year.
    auto mostrarTitulo = [=](int anyo, int mes) {
        QString nombre = espanol.standaloneMonthName(mes);
        if (!nombre.isEmpty())
            nombre[0] = nombre[0].toUpper();
        titulo->setText(nombre + QStringLiteral(", ") + QString::number(anyo));
    };
    // currentPageChanged fires only when the page changes, so the title of the first page is set
    // here by hand.
    mostrarTitulo(calendario->yearShown(), calendario->monthShown());
    QObject::connect(calendario, &QCalendarWidget::currentPageChanged, &d, mostrarTitulo);
    QObject::connect(mesAnterior, &QPushButton::clicked, calendario, &QCalendarWidget::showPreviousMonth);
    QObject::connect(mesSiguiente, &QPushButton::clicked, calendario, &QCalendarWidget::showNextMonth);
    QObject::connect(anyoAnterior, &QPushButton::clicked, calendario, &QCalendarWidget::showPreviousYear);
    QObject::connect(anyoSiguiente, &QPushButton::clicked, calendario, &QCalendarWidget::showNextYear);
    // Double-clicking a day, or pressing Enter on it, accepts straight away with that day
    // selected.
    QObject::connect(calendario, &QCalendarWidget::activated, &d, &QDialog::accept);

    auto* botones = new QDialogButtonBox(&d);
    botones->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);

    capa->addLayout(cabecera);
    capa->addWidget(calendario);
    capa->addWidget(botones);
    // Cancel, Escape or closing the window gives no date. Otherwise the result is the calendar's
    // selected date, which paging through months and years does not change.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendario->selectedDate();
}

void MostrarSumaBases(const SumaBases& suma, QWidget* padre)
{
    QDialog d(padre);
    d.setObjectName(QStringLiteral("FormSumaBases"));
    d.setWindowTitle(QStringLiteral("Suma Bases"));
    auto* capa = new QVBoxLayout(&d);

    auto* lista = new QTreeWidget(&d);
    lista->setObjectName(QStringLiteral("ListaSumas"));
    lista->setRootIsDecorated(false);
    lista->setColumnCount(3);
    lista->setHeaderLabels({QStringLiteral("Año"), QStringLiteral("Euros"), QStringLiteral("Pesetas")});
    lista->header()->setDefaultAlignment(Qt::AlignRight);
    lista->setFont(QFont(QStringLiteral("monospace")));
    // One row per entry of suma.anyos, in their order. The three texts are shown as given,
    // right-aligned in a fixed-width font so the digits line up.
    for (const SumaAnyo& a : suma.anyos) {
        auto* fila = new QTreeWidgetItem(lista, {a.anyo, a.euros, a.pesetas});
        fila->setTextAlignment(1, Qt::AlignRight);
        fila->setTextAlignment(2, Qt::AlignRight);
    }
    auto* total = new QLabel(&d);
    total->setObjectName(QStringLiteral("LTotal"));
    auto* pesetas = new QCheckBox(QStringLiteral("Ver en Ptas."), &d);
    pesetas->setObjectName(QStringLiteral("CKVerPtas"));

    // Takes d and suma by reference and the two widget pointers by value, and is connected with d
    // as context. Ticking the box shows the pesetas column, appends the pesetas total and widens
    // the dialog from 241 to 330 pixels, keeping its height.
    auto mostrar = [&, lista, total](bool conPesetas) {
        lista->setColumnHidden(2, !conPesetas);
        total->setText(QStringLiteral("Total : ") + suma.totalEuros
                       + (conPesetas ? QStringLiteral("   ") + suma.totalPesetas + QStringLiteral(" Ptas.") : QString()));
        d.resize(conPesetas ? 330 : 241, d.height());
    };
    QObject::connect(pesetas, &QCheckBox::toggled, &d, mostrar);

    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
    QObject::connect(ok, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    capa->addWidget(lista);
    capa->addWidget(total);
    capa->addWidget(pesetas);
    capa->addWidget(ok);
    d.resize(241, 420);
    // The box starts unticked and toggled does not fire for that, so this call sets the first
    // state: no pesetas column, the euros total only, 241 pixels wide.
    mostrar(false);
    d.exec();
}

}  // namespace qv

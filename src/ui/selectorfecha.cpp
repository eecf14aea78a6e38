/*
 * Runs a modal date picker and returns its date when accepted, or nothing when cancelled. The
 * calendar's own navigation bar is replaced by a row of four buttons around a label. The buttons
 * page the calendar by month or by year, and every page change rewrites the label with the Spanish
 * month name and the year. OK, or activating a date, accepts the dialog. The selected date is read
 * after exec returns, while the dialog still exists.
 */
#include "ui/selectorfecha.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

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
    // An invalid starting date opens the calendar on today.
    calendario->setSelectedDate(inicial.isValid() ? inicial : QDate::currentDate());

    auto* cabecera = new QHBoxLayout;
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, &d);
        b->setObjectName(QLatin1String(nombre));
        // Not auto-default, so Enter in the dialog does not press the paging buttons.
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
    for (QWidget* w :
         {static_cast<QWidget*>(anyoAnterior), static_cast<QWidget*>(mesAnterior), static_cast<QWidget*>(titulo),
          static_cast<QWidget*>(mesSiguiente), static_cast<QWidget*>(anyoSiguiente)})
        cabecera->addWidget(w, w == titulo ? 1 : 0);

    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    auto mostrarTitulo = [=](int anyo, int mes) {
        QString nombre = espanol.standaloneMonthName(mes);
        // Spanish month names come in lower case, so only the first letter is raised: month 3
        // shows as "Marzo, " followed by the year.
        if (!nombre.isEmpty())
            nombre[0] = nombre[0].toUpper();
        titulo->setText(nombre + QStringLiteral(", ") + QString::number(anyo));
    };
    mostrarTitulo(calendario->yearShown(), calendario->monthShown());
    // currentPageChanged passes the year and then the month, the order mostrarTitulo takes.
    QObject::connect(calendario, &QCalendarWidget::currentPageChanged, &d, mostrarTitulo);
    QObject::connect(mesAnterior, &QPushButton::clicked, calendario, &QCalendarWidget::showPreviousMonth);
    QObject::connect(mesSiguiente, &QPushButton::clicked, calendario, &QCalendarWidget::showNextMonth);
    QObject::connect(anyoAnterior, &QPushButton::clicked, calendario, &QCalendarWidget::showPreviousYear);
    QObject::connect(anyoSiguiente, &QPushButton::clicked, calendario, &QCalendarWidget::showNextYear);
    // A double-click or Enter on a date accepts at once, as OK does.
    QObject::connect(calendario, &QCalendarWidget::activated, &d, &QDialog::accept);

    auto* botones = new QDialogButtonBox(&d);
    botones->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);

    capa->addLayout(cabecera);
    capa->addWidget(calendario);
    capa->addWidget(botones);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendario->selectedDate();
}

}  // namespace qv

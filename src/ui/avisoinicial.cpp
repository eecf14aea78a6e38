/*
 * Shows the modal start-up notice: fixed lines about the laws applied, an optional button that
 * opens a page, a "No volver a mostrar" box and a continue button. It returns false only when the
 * page button was pressed. The box's state is passed back through the optional pointer.
 */
#include "ui/avisoinicial.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace qv {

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
    // Only the page button sets salir; its lambda captures by reference, which holds because
    // exec() blocks until the dialog ends.
    bool salir = false;
    // An empty page leaves out the prompt and the button, so the result is then always true.
    if (!pagina.isEmpty()) {
        capa->addWidget(new QLabel(
            QStringLiteral("Para acceder a la descarga de TRAMAVITA en su caso,  pulse sobre el siguiente icono"), &d));
        auto* icono = new QPushButton(QStringLiteral("TRAMAVITA"), &d);
        icono->setObjectName(QStringLiteral("IconoTramavita"));
        QObject::connect(icono, &QPushButton::clicked, &d, [&] {
            // The result of openUrl is not checked; salir is set and the dialog closes either way.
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
    // The box is read however the dialog closed; closing it from the title bar also returns true.
    if (noVolverAMostrar)
        *noVolverAMostrar = noVolver->isChecked();
    return !salir;
}

}  // namespace qv

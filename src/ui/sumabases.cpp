/*
 * Shows a modal list of the yearly sums, already formatted as text, with a total below it. A
 * checkbox toggles the pesetas column, adds the pesetas total to the label and widens the dialog.
 * The same lambda also sets the starting state, with pesetas hidden.
 */
#include "ui/sumabases.h"

#include "bases/herramientas.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv {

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
    for (const SumaAnyo& a : suma.anyos) {
        // Each year is one row holding its three texts as given.
        auto* fila = new QTreeWidgetItem(lista, {a.anyo, a.euros, a.pesetas});
        fila->setTextAlignment(1, Qt::AlignRight);
        fila->setTextAlignment(2, Qt::AlignRight);
    }
    auto* total = new QLabel(&d);
    total->setObjectName(QStringLiteral("LTotal"));
    auto* pesetas = new QCheckBox(QStringLiteral("Ver en Ptas."), &d);
    pesetas->setObjectName(QStringLiteral("CKVerPtas"));

    // suma and d are taken by reference; both outlive the dialog, which ends inside this call.
    auto mostrar = [&, lista, total](bool conPesetas) {
        lista->setColumnHidden(2, !conPesetas);
        total->setText(
            QStringLiteral("Total : ") + suma.totalEuros
            + (conPesetas ? QStringLiteral("   ") + suma.totalPesetas + QStringLiteral(" Ptas.") : QString()));
        // 330 px wide with pesetas and 241 px without, keeping the current height.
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
    // Starts without pesetas, matching the unchecked box.
    mostrar(false);
    d.exec();
}

}  // namespace qv

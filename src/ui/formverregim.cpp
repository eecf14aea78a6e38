/*
 * Builds a read-only table from a CuadroRegimen, with one row per regime and three columns of day
 * figures, plus buttons to print an image of the window or close it. The second class is the same
 * window under another object name.
 */
#include "ui/formverregim.h"

#include "ui/controles.h"
#include "ui/impresion.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv {

TFormVerRegim::TFormVerRegim(ModuloDatos&, Dialogos& dialogos, const CuadroRegimen& cuadro, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormVerRegim"));
    setWindowTitle(QStringLiteral("Cotización separada por regímenes"));
    auto* tabla = nombrado(new QTableWidget(kNumRegimenes, 3), "Cuadro");
    tabla->setHorizontalHeaderLabels(
        {QStringLiteral(" Dias Cot. "), QStringLiteral("   x 1,5   "), QStringLiteral(" Dias cuota")});
    tabla->setVerticalHeaderLabels(NombresRegimen());
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < kNumRegimenes; ++r) {
        const FilaRegimen& f = cuadro[std::size_t(r)];
        // The order here must match the header labels: days, days times 1.5, then extra-payment
        // days. Each value is formatted by TextoCuadro and right-aligned.
        const double valores[] = {f.dias, f.dias15, f.cuota};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(TextoCuadro(valores[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabla->setItem(r, c, item);
        }
    }
    auto* BotImprimir =
        boton(QStringLiteral("Imprimir"), "BotImprimir", QStringLiteral("Imprime una copia de esta ficha"));
    auto* BotCerrar = boton(QStringLiteral("&Cerrar"), "BotCerrar");
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BotImprimir);
    botones->addWidget(BotCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(tabla, 1);
    principal->addLayout(botones);
    // dialogos is captured by reference, so it has to outlive this window. The two buttons are
    // passed to be hidden while the image is taken and are shown again afterwards.
    connect(BotImprimir, &QPushButton::clicked, this, [this, &dialogos, BotImprimir, BotCerrar] {
        ImprimirVentana(this, dialogos, nullptr, {BotImprimir, BotCerrar});
    });
    connect(BotCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

TFormVerRegim2::TFormVerRegim2(ModuloDatos& md, Dialogos& dialogos, const CuadroRegimen& cuadro, QWidget* parent)
    : TFormVerRegim(md, dialogos, cuadro, parent)
{
    setObjectName(QStringLiteral("TFormVerRegim2"));
}

}  // namespace qv

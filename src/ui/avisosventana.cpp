/*
 * Shows each message in an information box over parent_, with the application title.
 */
#include "ui/avisosventana.h"

#include "app/datamodule.h"

#include <QMessageBox>

namespace qv {

void AvisosVentana::mensaje(const QString& texto)
{
    QMessageBox::information(parent_, TMD::TituloAplicacion, texto);
}

}  // namespace qv

#pragma once
// The small windows the main window opens: the start notice, the about box,
// the date picker and the sums of the bases.

#include "refdata/rows.h"

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace qv {

class TMD;
struct SumaBases;

// The maker's addresses from the reference database (empty when none).
refdata::DatosRow datosFabricante(const TMD& md);

// "Aviso inicial". False when the user chose the sibling program's page, which
// ends the application; `pagina` empty hides that choice. `noVolverAMostrar`
// tells whether "No volver a mostrar" was ticked.
bool MostrarAvisoInicial(const QString& pagina, QWidget* padre, bool* noVolverAMostrar = nullptr);

// "Acerca de ...".
void MostrarAcercaDe(TMD& md, QWidget* padre);

// "Seleccione fecha": a month calendar on `inicial`; nothing when cancelled.
std::optional<QDate> ElegirFecha(const QDate& inicial, QWidget* padre);

// "Suma Bases": the sums of each year, in pesetas too when asked.
void MostrarSumaBases(const SumaBases& suma, QWidget* padre);

}  // namespace qv

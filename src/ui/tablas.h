#pragma once
// The menu "&Tablas" and the configuration: each opens its window modally.

#include "app/modulodatos.h"
#include "ui/dialogos.h"

class QWidget;

namespace qv {

// "IPC ": the editor of the current CPI base, the table named by BASE of the
// last INDICOR row ("IPC16" or "IPC21"); any other base opens nothing.
void MIPCExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent);
// "Mínimos" and "Pensiones".
void MMinimosExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent);
void MPensionesExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent);
// The pension table read-only, on the row of `anyimes` ("yyyymm"; the last row
// when none has it).
void MVerPensionesExecute(ModuloDatos& md, Dialogos& dialogos, const QString& anyimes, QWidget* parent);
// "% futuros"; afterwards the data module holds the percentages as stored.
void MFuturosExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent);
// "Con&figuración"; true when closed with OK (the caller then checks for updates
// when AvisActu is on).
bool MConfiguracionExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent);

}  // namespace qv

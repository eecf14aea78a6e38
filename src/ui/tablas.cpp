/*
 * Opens each table window as a modal dialog held on the stack and returns when it closes. Only the
 * configuration window reports how it was closed, and the percentages window is followed by a
 * reread of the stored percentages.
 */
#include "ui/tablas.h"

#include "ui/formconfig.h"
#include "ui/formmanipc.h"
#include "ui/formmanmin.h"
#include "ui/formmanpension.h"
#include "ui/formporcentajes.h"

namespace qv {

void MIPCExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
{
    const auto indicor = md.BD()->lastIndicor();
    // With no INDICOR row the base is empty and no window opens.
    const QString base = indicor ? indicor->BASE : QString();
    if (base == QLatin1String("IPC16")) {
        TFormManIPC16 form(md, dialogos, parent);
        form.exec();
    } else if (base == QLatin1String("IPC21")) {
        TFormManIPC21 form(md, dialogos, parent);
        form.exec();
    }
}

void MMinimosExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
{
    TFormManMin form(md, dialogos, parent);
    form.exec();
}

void MPensionesExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
{
    TFormManPension form(md, dialogos, parent);
    form.exec();
}

void MVerPensionesExecute(ModuloDatos& md, Dialogos& dialogos, const QString& anyimes, QWidget* parent)
{
    TFormManPension form(md, dialogos, parent);
    form.soloVer();
    form.posicionar(anyimes);
    form.exec();
}

void MFuturosExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
{
    {
        TFormManPorcentajes form(md, dialogos, parent);
        form.exec();
    }
    md.Leer_Porcentajes_estimados();
}

bool MConfiguracionExecute(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
{
    TFormConfig form(md, dialogos, parent);
    // True only when the dialog ends as Accepted.
    return form.exec() == QDialog::Accepted;
}

}  // namespace qv

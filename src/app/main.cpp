// quorvan: the program with its windows.
#include "app/datamodule.h"
#include "ui/dialogos.h"
#include "ui/formprincipal.h"

#include <QApplication>
#include <QLocale>

// Starts the program with Spanish (Spain) as the default locale and builds the data module over
// this machine's paths and the user's settings store, exiting with status 1 when its start-up
// fails. Otherwise it opens the main window with the first command-line argument, and returns 0
// without running the event loop when arrancar() declines.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    qv::DialogosVentana dialogos;
    auto settings = qv::ConfigStore::userSettings();
    qv::TMD md(qv::systemPaths(QCoreApplication::applicationDirPath()), *settings, dialogos);
    md.DataModuleCreate();
    if (md.BDErronea)
        return 1;

    const QStringList argumentos = app.arguments();
    qv::TFormPrincipal ventana(md, dialogos, argumentos.size() > 1 ? argumentos.at(1) : QString());
    dialogos.setPadre(&ventana);
    ventana.show();
    if (!ventana.arrancar())
        return 0;
    return app.exec();
}

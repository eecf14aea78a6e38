// quorvan: the program with its windows.
#include "app/modulodatos.h"
#include "ui/dialogos.h"
#include "ui/formprincipal.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // quorvan and quorvan-calc share the user's data folder, named after the program.
    QCoreApplication::setApplicationName(QStringLiteral("quorvan"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // Qt's own dialogs (files, printing, message buttons) in Spanish too.
    qv::CargarTraduccionesQt(app);

    qv::DialogosVentana dialogos;
    auto settings = qv::ConfigStore::userSettings();
    qv::ModuloDatos md(qv::systemPaths(QCoreApplication::applicationDirPath()), *settings, dialogos);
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

// quorvan: the program with its windows.
#include "app/datamodule.h"
#include "ui/dialogos.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    qv::DialogosVentana avisos;
    auto settings = qv::ConfigStore::userSettings();
    qv::TMD md(qv::systemPaths(QCoreApplication::applicationDirPath()), *settings, avisos);
    md.DataModuleCreate();
    if (md.BDErronea)
        return 1;

    // Until the main window exists, a bare window shows that start-up succeeded.
    QMainWindow window;
    window.setWindowTitle(qv::TMD::TituloAplicacion);
    window.resize(800, 600);
    window.show();
    return app.exec();
}

// quorvan-calc: the calculation without windows.
//   quorvan-calc [--db FILE] --version
#include "app/datamodule.h"
#include "common/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace {

// Start-up messages go to standard error, one per line.
class AvisosConsola : public qv::Avisos {
public:
    void mensaje(const QString& texto) override
    {
        QTextStream err(stderr);
        err << texto.trimmed() << '\n';
    }
};

constexpr int kOk = 0;
constexpr int kBadInput = 2;

int usage()
{
    QTextStream(stderr) << "uso: quorvan-calc [--db FICHERO] --version\n";
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    QString dbPath;
    bool version = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--db") && i + 1 < args.size())
            dbPath = QFileInfo(args[++i]).absoluteFilePath();
        else if (a == QLatin1String("--version"))
            version = true;
        else
            return usage();
    }
    if (!version)
        return usage();

    AvisosConsola avisos;
    auto settings = qv::ConfigStore::userSettings();
    qv::TMD md(qv::systemPaths(QCoreApplication::applicationDirPath()), *settings, avisos, dbPath);
    md.DataModuleCreate();
    if (md.BDErronea)
        return kBadInput;

    QTextStream out(stdout);
    out << "Programa: " << qv::TMD::VersionPrograma << " (" << qv::TMD::FechaPrograma << ")\n"
        << "Base de datos: " << md.VersionDB << '\n'
        << "Fichero: " << QDir::toNativeSeparators(md.databasePath()) << '\n';
    return kOk;
}

#pragma once
// The data module: opens the reference database, checks that program and database
// belong together, reads the user's settings and the estimation percentages, and
// holds the values every other part shares.

#include "app/avisos.h"
#include "app/configstore.h"
#include "app/paths.h"
#include "common/version.h"
#include "refdata/refdata.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace qv {

class ModuloDatos {
public:
    // `databasePath` empty: the database in use (BaseDatosEnUso).
    ModuloDatos(const Paths& paths, QSettings& settings, Avisos& avisos, const QString& databasePath = QString());
    ~ModuloDatos();

    // The start-up steps. Afterwards BDErronea tells whether the program may go on.
    void DataModuleCreate();
    void LeerVersion();
    void Leer_Porcentajes_estimados();

    bool BDErronea = false;
    QString VersionDB;
    refdata::EstimaLinealRow estimaciones;  // estimated yearly growth of future values

    const Paths& paths() const { return paths_; }
    const QString& databasePath() const { return databasePath_; }
    refdata::RefData* BD() const { return bd_.get(); }
    ConfigStore& registro() { return registro_; }
    Configuracion& config() { return registro_.valores; }

private:
    void comprobarTablas();

    Paths paths_;
    QString databasePath_;
    Avisos& avisos_;
    ConfigStore registro_;
    std::unique_ptr<refdata::RefData> bd_;
};

// The start-up checks of the data module run on another database file, as if
// the program started with it: the messages it would show when it refuses to
// start; empty when it would start. The user's settings are not touched.
QStringList ComprobarBaseDatos(const QString& path);

}  // namespace qv

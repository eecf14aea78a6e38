#pragma once
// The user's settings: one named value per setting in the platform's per-user
// store (on Windows the registry key HKEY_CURRENT_USER\Software\Quorvan 7).

#include "app/paths.h"

#include <QSettings>
#include <QString>
#include <array>
#include <memory>

namespace qv {

struct Configuracion {
    QString DirInstall;
    int Ascendente = 1;
    bool MinimosEnEuros = true;
    bool InicialEnEuros = true;
    bool ImpBasesMoneda = false;
    bool AvisarTopeMax = true;
    bool CambPorMax = true;
    bool VerCamino = false;
    bool PenMin = false;
    bool PenMax = true;
    bool MonedaColor = true;
    QString Sub_Datos;
    QString Sub_Calcu;
    QString Sub_Reten;
    QString Linea1, Linea2, Linea3, Leyenda;
    int RedonIPC = 3;
    int EntEdad = 0;
    int EntCot = 0;
    QString ISub_Actu;
    bool IProxy = false;
    QString IServidor;
    int IPuerto = 0;
    int ITipoProxy = 1;
    QString IUsuario;
    QString IPassword;  // kept for the session only, never written
    bool ActuAuto = false;
    bool AvisActu = true;
};

// The five most recent case paths, slot 0 the newest; each at most 200 characters.
using UltimosArchivos = std::array<QString, 5>;

class ConfigStore {
public:
    enum class Lectura { Correcta, Creada, Fallida };

    // The store of this user: native format, user scope, key "Quorvan 7".
    static std::unique_ptr<QSettings> userSettings();

    ConfigStore(QSettings& settings, const Paths& paths);

    Configuracion valores;
    UltimosArchivos ultimos;

    // Reads every value; creates the key with the defaults when it does not exist.
    Lectura Leer_Registro();
    // Reads the values in order; a missing or non-numeric number stops the reading
    // (the values after it keep what they held) and makes it fail.
    bool Leer_Campos();
    void Guardar_Campos();
    void Campos_Predeterminados();
    void Guardar_Registro();
    bool Grabar_Campos();
    bool Grabar_Predeterminados();
    void LeerUltimosArchivos();
    void GrabarUltimosArchivos();
    void GrabarPathSupuestos();
    // The program version for which the start notice was dismissed with "No
    // volver a mostrar" (value AvisoOcultoVersion); empty when never. Another
    // version shows the notice again.
    QString AvisoInicialOculto() const;
    void OcultarAvisoInicial(const QString& version);

private:
    bool keyExists() const;

    QSettings& settings_;
    Paths paths_;
};

}  // namespace qv

#pragma once
// Everything a window tells or asks the user goes through this interface, so
// that the widget tests can answer in the user's place.

#include "app/avisos.h"

#include <QString>
#include <optional>

class QCoreApplication;
class QWidget;

namespace qv {

class Dialogos : public Avisos {
public:
    enum class Respuesta { Si, No, Cancelar };

    // Yes / No.
    virtual bool pregunta(const QString& texto) = 0;
    // Yes / No / Cancel.
    virtual Respuesta preguntaSiNoCancelar(const QString& texto) = 0;
    // A line of text; nothing when cancelled.
    virtual std::optional<QString> pedirTexto(const QString& titulo, const QString& etiqueta) = 0;
    // A file to open or to save, a folder; empty when cancelled.
    virtual QString ficheroAbrir(const QString& carpeta, const QString& filtro) = 0;
    virtual QString ficheroGuardar(const QString& carpeta, const QString& filtro, const QString& propuesto) = 0;
    virtual QString carpeta(const QString& titulo, const QString& inicial) = 0;
};

// The platform's message boxes and file dialogs, in front of `padre`.
class DialogosVentana : public Dialogos {
public:
    explicit DialogosVentana(QWidget* padre = nullptr)
        : padre_(padre)
    {
    }
    void setPadre(QWidget* padre) { padre_ = padre; }

    void mensaje(const QString& texto) override;
    bool pregunta(const QString& texto) override;
    Respuesta preguntaSiNoCancelar(const QString& texto) override;
    std::optional<QString> pedirTexto(const QString& titulo, const QString& etiqueta) override;
    QString ficheroAbrir(const QString& carpeta, const QString& filtro) override;
    QString ficheroGuardar(const QString& carpeta, const QString& filtro, const QString& propuesto) override;
    QString carpeta(const QString& titulo, const QString& inicial) override;

private:
    QWidget* padre_;
};

// Qt's own Spanish texts (file dialogs, printing, the Yes/No/Cancel buttons),
// from the Qt translations the system installs. False when they are missing.
bool CargarTraduccionesQt(QCoreApplication& app);

}  // namespace qv

/*
 * Puts the dialog interface on screen with Qt's standard message boxes, input dialog and file
 * dialogs, each shown in front of the widget held in padre_. Message boxes carry the application
 * title. A cancelled dialog comes back as an empty string, std::nullopt or Cancelar. The file also
 * installs Qt's own Spanish base translations on the application.
 */
#include "ui/dialogos.h"

#include "app/modulodatos.h"
#include "common/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>

namespace qv {

void DialogosVentana::mensaje(const QString& texto)
{
    QMessageBox::information(padre_, kTituloAplicacion, texto);
}

bool DialogosVentana::pregunta(const QString& texto)
{
    return QMessageBox::question(padre_, kTituloAplicacion, texto, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

Dialogos::Respuesta DialogosVentana::preguntaSiNoCancelar(const QString& texto)
{
    switch (QMessageBox::question(padre_, kTituloAplicacion, texto,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Respuesta::Si;
    case QMessageBox::No:
        return Respuesta::No;
    // Any answer other than Yes or No counts as Cancelar, including a box closed without pressing
    // a button.
    default:
        return Respuesta::Cancelar;
    }
}

std::optional<QString> DialogosVentana::pedirTexto(const QString& titulo, const QString& etiqueta)
{
    bool ok = false;
    const QString texto = QInputDialog::getText(padre_, titulo, etiqueta, QLineEdit::Normal, QString(), &ok);
    // ok is false only when the dialog was cancelled, so an accepted empty text still comes back
    // as an empty string rather than std::nullopt.
    if (!ok)
        return std::nullopt;
    return texto;
}

QString DialogosVentana::ficheroAbrir(const QString& carpeta, const QString& filtro)
{
    return QFileDialog::getOpenFileName(padre_, QString(), carpeta, filtro);
}

QString DialogosVentana::ficheroGuardar(const QString& carpeta, const QString& filtro, const QString& propuesto)
{
    // The dialog opens in carpeta with propuesto already filled in as the file name.
    QFileDialog d(padre_, QString(), QDir(carpeta).filePath(propuesto), filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without extension takes the filter's, before the dialog asks
    // whether to replace a file of that name.
    static const QRegularExpression kExtension(QStringLiteral("\\*\\.(\\w+)"));
    // Only the first "*.ext" of the filter counts. For "Datos (*.txt *.csv)" the default suffix is
    // txt. A filter such as "*.*" has no match, so no suffix is set.
    if (const auto m = kExtension.match(filtro); m.hasMatch())
        d.setDefaultSuffix(m.captured(1));
    // An empty string stands for cancelled, as the interface promises for every file dialog.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

QString DialogosVentana::carpeta(const QString& titulo, const QString& inicial)
{
    return QFileDialog::getExistingDirectory(padre_, titulo, inicial);
}

bool CargarTraduccionesQt(QCoreApplication& app)
{
    auto* traduccion = new QTranslator(&app);
    // Loading with a locale tries that locale's UI languages in turn, looking for qtbase files in
    // Qt's own translations folder.
    if (!traduccion->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On a failed load the translator is deleted at once, so app does not keep an unused
        // child.
        delete traduccion;
        return false;
    }
    // On success the translator stays owned by app. Translators installed later are searched
    // first.
    return QCoreApplication::installTranslator(traduccion);
}

}  // namespace qv

/*
 * Shows help pages from the program folder in one non-modal window that later calls reuse. The
 * page path is built by paginaAyuda; a missing file leaves everything unchanged and returns false.
 */
#include "ui/ayuda.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace qv {

QString paginaAyuda(const QString& tema, const QString& carpetaPrograma)
{
    // For example, tema "inicio" and folder "/opt/q" give "/opt/q/ayuda/inicio.html".
    return QDir(carpetaPrograma).filePath(QStringLiteral("ayuda/") + tema + QStringLiteral(".html"));
}

bool MostrarAyuda(const QString& tema, const QString& carpetaPrograma, QWidget* padre)
{
    const QString pagina = paginaAyuda(tema, carpetaPrograma);
    // When the page is missing, no window is created or shown.
    if (!QFileInfo::exists(pagina))
        return false;

    // The QPointer becomes null when the window deletes itself on close (WA_DeleteOnClose), so the
    // next call builds a new one; the parent is taken from the call that creates it.
    static QPointer<QDialog> ventana;
    if (!ventana) {
        ventana = new QDialog(padre, Qt::Window);
        ventana->setObjectName(QStringLiteral("FormAyuda"));
        ventana->setWindowTitle(QStringLiteral("Ayuda"));
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        auto* capa = new QVBoxLayout(ventana);
        auto* texto = new QTextBrowser(ventana);
        texto->setObjectName(QStringLiteral("TextoAyuda"));
        texto->setOpenExternalLinks(true);
        auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), ventana);
        QObject::connect(cerrar, &QPushButton::clicked, ventana, &QDialog::close);
        capa->addWidget(texto);
        capa->addWidget(cerrar, 0, Qt::AlignRight);
        ventana->resize(640, 560);
    }
    // The browser is found again by the object name given at creation, so a reused window just
    // loads the new page.
    auto* texto = ventana->findChild<QTextBrowser*>(QStringLiteral("TextoAyuda"));
    texto->setSource(QUrl::fromLocalFile(pagina));
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    return true;
}

}  // namespace qv

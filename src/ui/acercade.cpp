/*
 * Builds and runs the modal about box. It shows the title in a larger bold font, the program
 * version and date, the table version, the minimum case version, and the maker's mail and web
 * links when the reference database has them. A click anywhere in the box closes it, and so does
 * OK.
 */
#include "ui/acercade.h"

#include "app/modulodatos.h"
#include "common/version.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qv {

namespace {

// A dialog that a click anywhere on it closes, as the about box does.
class DialogoCierraAlPulsar : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // The base handler runs first; then accept() closes the dialog as Accepted on any press inside
    // it.
    void mousePressEvent(QMouseEvent* e) override
    {
        QDialog::mousePressEvent(e);
        accept();
    }
};

QLabel* enlace(const QString& texto, const QString& url, QWidget* padre)
{
    // Both the address and the text are HTML-escaped before they go into the anchor;
    // setOpenExternalLinks passes a click to the system's handler for that kind of address.
    auto* l =
        new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), texto.toHtmlEscaped()), padre);
    l->setOpenExternalLinks(true);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return l;
}

}  // namespace

refdata::DatosRow datosFabricante(const ModuloDatos& md)
{
    // With no database, or when servers() returns no rows, an empty DatosRow comes back; only the
    // first row is used.
    const auto filas = md.BD() ? md.BD()->servers() : QList<refdata::DatosRow>();
    return filas.isEmpty() ? refdata::DatosRow() : filas.front();
}

void MostrarAcercaDe(ModuloDatos& md, QWidget* padre)
{
    // The dialog lives on the stack and exec() blocks, so the labels and the layout, which are all
    // children of d, are deleted when the function returns.
    DialogoCierraAlPulsar d(padre);
    d.setObjectName(QStringLiteral("FormAcercade"));
    d.setWindowTitle(QStringLiteral("Acerca de ..."));
    auto* capa = new QVBoxLayout(&d);
    auto* titulo = new QLabel(kTituloAplicacion, &d);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    capa->addWidget(titulo);
    capa->addWidget(new QLabel(QStringLiteral("Versión: ") + kVersionPrograma, &d));
    capa->addWidget(new QLabel(QStringLiteral("Fecha:") + kFechaPrograma, &d));
    capa->addWidget(new QLabel(QStringLiteral("Tablas: ") + md.VersionDB, &d));
    capa->addWidget(new QLabel(QStringLiteral("Supuestos: ") + kVersionMinSupuestos, &d));
    const refdata::DatosRow fabricante = datosFabricante(md);
    // Each link is added only when its field is non-empty, so a maker row with no addresses leaves
    // just the version lines.
    if (!fabricante.DIR_CORREO.isEmpty())
        capa->addWidget(enlace(fabricante.DIR_CORREO, QStringLiteral("mailto:") + fabricante.DIR_CORREO, &d));
    if (!fabricante.PAG_WEB.isEmpty())
        capa->addWidget(enlace(fabricante.PAG_WEB, fabricante.PAG_WEB, &d));
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
    QObject::connect(ok, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    capa->addWidget(ok);
    d.exec();
}

}  // namespace qv

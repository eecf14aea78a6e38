/*
 * Edits the shared Configuracion returned by md_.config() across four tabs: general, location,
 * printing and updates. mostrar copies the configuration into the controls; the constructor calls
 * it last, and predeterminados calls it after the defaults are written. aceptar copies every
 * control back, saves through registro().Grabar_Campos() and closes with accept, while Cerrar
 * rejects without writing anything. The folder and program buttons open pickers through dialogos_
 * and store the chosen path with native separators.
 */
#include "ui/formconfig.h"

#include "maintenance/configuracion.h"
#include "ui/controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace qv {

namespace {

const QString kPaginaAgencia = QStringLiteral("https://sede.agenciatributaria.gob.es");

#ifdef Q_OS_WIN
// On Windows the program picker lists only executables and the withholding picker opens in a fixed
// folder. Elsewhere every file is listed, and the empty folder makes BotSub_Reten start from the
// current path's folder.
const QString kFiltroProgramas = QStringLiteral("*.exe");
const QString kCarpetaRetenciones = QStringLiteral("c:\\aeat");
#else
const QString kFiltroProgramas = QStringLiteral("*");
const QString kCarpetaRetenciones;
#endif

// A caption that opens a web page when clicked; only web addresses are opened.
QLabel* enlace(const QString& texto, const QString& direccion)
{
    auto* l = new QLabel;
    const QUrl url(direccion);
    // Only an http or https address becomes a link. An empty address, as when there are no
    // servers, has no scheme, so the caption stays plain text. The caption is HTML-escaped and the
    // address fully encoded, so neither one can break the anchor markup.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        l->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString(QUrl::FullyEncoded), texto.toHtmlEscaped()));
        // The label itself is the connection's context, so the connection ends when the label is
        // destroyed.
        QObject::connect(l, &QLabel::linkActivated, l, [](const QString& a) { QDesktopServices::openUrl(QUrl(a)); });
    } else {
        l->setText(texto);
    }
    return l;
}

QComboBox* opciones(const char* nombre, const QStringList& items)
{
    auto* c = nombrado(new QComboBox, nombre);
    c->addItems(items);
    return c;
}

// An item index back into its value; a stored value without item stays.
int indice(const QComboBox* c, int antes)
{
    // A combo with nothing selected returns -1, and then the stored value is kept. For example,
    // currentIndex -1 with antes 1 gives 1.
    return c->currentIndex() >= 0 ? c->currentIndex() : antes;
}

}  // namespace

// Every control is created in the initializer list, so all members exist before the layout code
// runs. mostrar() at the end then fills them.
TFormConfig::TFormConfig(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , md_(md)
    , dialogos_(dialogos)
    , paginas_(nombrado(new QTabWidget, "PageControl1"))
    , C_EntEdad_(opciones("C_EntEdad", {QStringLiteral("F.Nacimiento")}))
    , C_EntCot_(opciones("C_EntCot", {QStringLiteral("Días"), QStringLiteral("Años y meses")}))
    , C_Ascendente_(opciones("C_Ascendente", {QStringLiteral("Ascendente"), QStringLiteral("Desdendente")}))
    , C_InicialEnEuros_(nombrado(new QCheckBox(QStringLiteral("Entrada de bases en euros")), "C_InicialEnEuros"))
    , c_MinimosEnEuros_(nombrado(new QCheckBox(QStringLiteral("Mínimos siempre en euros")), "c_MinimosEnEuros"))
    , C_MonedaColor_(nombrado(new QCheckBox(QStringLiteral("Monedas en diferentes colores")), "C_MonedaColor"))
    , C_AvisarTopeMax_(nombrado(new QCheckBox(QStringLiteral("Avisar si la base es > tope máximo")), "C_AvisarTopeMax"))
    , C_CambPorMax_(nombrado(new QCheckBox(QStringLiteral("Si > tope cambiar por máxima")), "C_CambPorMax"))
    , C_PenMin_(nombrado(new QCheckBox(QStringLiteral("Dcho. a complemento a mínimos")), "C_PenMin"))
    , C_Sub_Datos_(nombrado(new QLineEdit, "C_Sub_Datos"))
    , C_Sub_Calcu_(nombrado(new QLineEdit, "C_Sub_Calcu"))
    , C_Sub_Reten_(nombrado(new QLineEdit, "C_Sub_Reten"))
    , C_VerCamino_(nombrado(new QCheckBox(QStringLiteral("Ver camino del supuesto en el título")), "C_VerCamino"))
    , C_Linea1_(nombrado(new QLineEdit, "C_Linea1"))
    , C_Linea2_(nombrado(new QLineEdit, "C_Linea2"))
    , C_ISub_Actu_(nombrado(new QLineEdit, "C_ISub_Actu"))
    , CK_AvisActu_(nombrado(new QCheckBox(QStringLiteral("Aviso actualizaciones")), "CK_AvisActu"))
{
    setObjectName(QStringLiteral("TFormConfig"));
    setWindowTitle(QStringLiteral("Configuración   (para los supuestos nuevos)"));

    auto* general = new QWidget;
    auto* g = new QFormLayout(general);
    g->addRow(QStringLiteral("Introducir:  (edad)"), C_EntEdad_);
    g->addRow(QStringLiteral("Introducir (Coitización)"), C_EntCot_);
    g->addRow(QStringLiteral("Entrada de bases en orden:"), C_Ascendente_);
    for (QCheckBox* c :
         {C_InicialEnEuros_, c_MinimosEnEuros_, C_MonedaColor_, C_AvisarTopeMax_, C_CambPorMax_, C_PenMin_})
        g->addRow(c);
    paginas_->addTab(general, QStringLiteral("      General      "));

    // The maker's page is the first server's web page, when there is one.
    const QList<refdata::DatosRow> servidores = md_.BD()->servers();
    const QString paginaPropia = servidores.isEmpty() ? QString() : servidores.front().PAG_WEB.trimmed();
    auto* BotSub_Datos = boton(QStringLiteral("..."), "BotSub_Datos");
    auto* BotSub_Calcu = boton(QStringLiteral("..."), "BotSub_Calcu");
    auto* BotSub_Reten = boton(QStringLiteral("..."), "BotSub_Reten");
    auto* ubicacion = new QWidget;
    auto* u = new QGridLayout(ubicacion);
    u->addWidget(new QLabel(QStringLiteral("Supuestos:")), 0, 0);
    u->addWidget(C_Sub_Datos_, 0, 1);
    u->addWidget(BotSub_Datos, 0, 2);
    u->addWidget(enlace(QStringLiteral("Calculadora:"), paginaPropia), 1, 0);
    u->addWidget(C_Sub_Calcu_, 1, 1);
    u->addWidget(BotSub_Calcu, 1, 2);
    u->addWidget(enlace(QStringLiteral("Ret.IRPF"), kPaginaAgencia), 2, 0);
    u->addWidget(C_Sub_Reten_, 2, 1);
    u->addWidget(BotSub_Reten, 2, 2);
    u->addWidget(C_VerCamino_, 3, 0, 1, 3);
    u->setRowStretch(4, 1);
    paginas_->addTab(ubicacion, QStringLiteral("    Ubicación    "));

    auto* impresion = new QWidget;
    auto* i = new QFormLayout(impresion);
    i->addRow(new QLabel(QStringLiteral("Estas 2 lineas se imprimen en el pie de todos los supuestos")));
    i->addRow(QStringLiteral("Linea1"), C_Linea1_);
    i->addRow(QStringLiteral("Linea2"), C_Linea2_);
    paginas_->addTab(impresion, QStringLiteral("    Impresión    "));

    C_ISub_Actu_->setReadOnly(true);
    auto* actualizaciones = new QWidget;
    auto* a = new QFormLayout(actualizaciones);
    a->addRow(QStringLiteral("Carpeta actualizaciones:"), C_ISub_Actu_);
    a->addRow(CK_AvisActu_);
    paginas_->addTab(actualizaciones, QStringLiteral("Actualizaciones"));

    auto* BotOK = boton(QStringLiteral("OK"), "BotOK");
    auto* BotCerrar = boton(QStringLiteral("&Cerrar"), "BotCerrar");
    auto* BotPredeter = boton(QStringLiteral("Restarurar predeterminados"), "BotPredeter");
    auto* pie = new QHBoxLayout;
    pie->addWidget(BotPredeter);
    pie->addStretch(1);
    pie->addWidget(BotOK);
    pie->addWidget(BotCerrar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addLayout(pie);

    // Trailing separators are stripped when editing finishes, so a typed "dir/" is saved as "dir".
    for (QLineEdit* carpeta : {C_Sub_Datos_, C_ISub_Actu_}) {
        connect(carpeta, &QLineEdit::editingFinished, carpeta,
                [carpeta] { carpeta->setText(QuitarBarraFinal(carpeta->text())); });
    }
    connect(BotSub_Datos, &QPushButton::clicked, this, [this] {
        // An empty result means the picker was cancelled, and the text is left unchanged.
        const QString elegida = dialogos_.carpeta(QStringLiteral("Supuestos:"), C_Sub_Datos_->text());
        if (!elegida.isEmpty())
            C_Sub_Datos_->setText(QDir::toNativeSeparators(elegida));
    });
    connect(BotSub_Calcu, &QPushButton::clicked, this,
            [this] { elegirPrograma(C_Sub_Calcu_, QFileInfo(C_Sub_Calcu_->text()).absolutePath()); });
    connect(BotSub_Reten, &QPushButton::clicked, this, [this] {
        elegirPrograma(C_Sub_Reten_, kCarpetaRetenciones.isEmpty() ? QFileInfo(C_Sub_Reten_->text()).absolutePath()
                                                                   : kCarpetaRetenciones);
    });
    connect(BotOK, &QPushButton::clicked, this, &TFormConfig::aceptar);
    connect(BotCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotPredeter, &QPushButton::clicked, this, &TFormConfig::predeterminados);
    paginas_->setCurrentIndex(0);
    resize(620, 340);
    mostrar();
}

void TFormConfig::mostrar()
{
    const Configuracion& v = md_.config();
    C_EntEdad_->setCurrentIndex(v.EntEdad);
    C_EntCot_->setCurrentIndex(v.EntCot);
    // Any nonzero stored order shows the second item. Because aceptar stores the index back, a
    // stored 2 is saved as 1.
    C_Ascendente_->setCurrentIndex(v.Ascendente == 0 ? 0 : 1);
    C_InicialEnEuros_->setChecked(v.InicialEnEuros);
    c_MinimosEnEuros_->setChecked(v.MinimosEnEuros);
    C_MonedaColor_->setChecked(v.MonedaColor);
    C_AvisarTopeMax_->setChecked(v.AvisarTopeMax);
    C_CambPorMax_->setChecked(v.CambPorMax);
    C_PenMin_->setChecked(v.PenMin);
    C_Sub_Datos_->setText(v.Sub_Datos);
    C_Sub_Calcu_->setText(v.Sub_Calcu);
    C_Sub_Reten_->setText(v.Sub_Reten);
    C_VerCamino_->setChecked(v.VerCamino);
    C_Linea1_->setText(v.Linea1);
    C_Linea2_->setText(v.Linea2);
    C_ISub_Actu_->setText(v.ISub_Actu);
    CK_AvisActu_->setChecked(v.AvisActu);
}

void TFormConfig::aceptar()
{
    Configuracion& v = md_.config();
    // EntEdad and EntCot keep their stored values when their combo has no selection. Ascendente
    // takes the raw index.
    v.EntEdad = indice(C_EntEdad_, v.EntEdad);
    v.EntCot = indice(C_EntCot_, v.EntCot);
    v.Ascendente = C_Ascendente_->currentIndex();
    v.InicialEnEuros = C_InicialEnEuros_->isChecked();
    v.MinimosEnEuros = c_MinimosEnEuros_->isChecked();
    v.MonedaColor = C_MonedaColor_->isChecked();
    v.AvisarTopeMax = C_AvisarTopeMax_->isChecked();
    v.CambPorMax = C_CambPorMax_->isChecked();
    v.PenMin = C_PenMin_->isChecked();
    v.Sub_Datos = C_Sub_Datos_->text();
    v.Sub_Calcu = C_Sub_Calcu_->text();
    v.Sub_Reten = C_Sub_Reten_->text();
    v.VerCamino = C_VerCamino_->isChecked();
    v.Linea1 = C_Linea1_->text();
    v.Linea2 = C_Linea2_->text();
    v.ISub_Actu = C_ISub_Actu_->text();
    v.AvisActu = CK_AvisActu_->isChecked();
    // Saving happens only after every field has been copied, and accept() then closes the dialog
    // as accepted.
    md_.registro().Grabar_Campos();
    accept();
}

void TFormConfig::predeterminados()
{
    // Asks registro to store the defaults, then rereads md_.config() into the controls. The dialog
    // stays open, so OK or Cerrar still follows.
    md_.registro().Grabar_Predeterminados();
    mostrar();
}

void TFormConfig::elegirPrograma(QLineEdit* edit, const QString& carpeta)
{
    // Cancelling the picker gives an empty name and leaves the field as it was.
    const QString programa = dialogos_.ficheroAbrir(carpeta, kFiltroProgramas);
    if (!programa.isEmpty())
        edit->setText(QDir::toNativeSeparators(programa));
}

}  // namespace qv

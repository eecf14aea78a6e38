/*
 * Builds the CPI-year editor on VentanaFichas and the INDICOR grid dialog. TFormManIPC lays out
 * twelve monthly index fields, each with an E/P/D status list, over an EditorIPC for the given
 * table; TFormManIPC16 and TFormManIPC21 differ only in that table and the title. The keyboard
 * shortcuts open TFormManIndicor, and only after that is Estimar shown; Estimar runs TFormAutoIPC
 * and then rereads the editor. TFormManIndicor edits a ModeloTabla in a table view, storing a
 * changed row when the current row moves or on the navigator's save. guardando_ keeps the dialog's
 * own row moves from saving again.
 */
#include "ui/formmanipc.h"

#include "ui/formporcentajes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace qv {

namespace {

// Field names of the twelve months, January first; each month's status field is the same name with
// a leading C.
const char* const kColumnas[] = {"GEN", "FEB", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OCT", "NOV", "DES"};

// Every cell of the grid is typed as text, as the number inputs are, and the
// model reads that text.
class DelegadoNumeros : public QStyledItemDelegate {
public:
    // A single TeclasNumero, owned by the delegate, is installed on every cell editor the grid
    // opens.
    explicit DelegadoNumeros(QObject* parent)
        : QStyledItemDelegate(parent)
        , teclas_(new TeclasNumero(this, {}, 0, false))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        teclas_->instalar(editor);
        return editor;
    }
    // The editor starts from the displayed text, and the typed text is written back as the edit
    // value for the model to parse.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

private:
    TeclasNumero* teclas_;
};

}  // namespace

// Months fill two blocks of six rows: month m goes to row m % 6 and to column group (m / 6) * 3,
// each group holding a label, the index and its status. For example, July (m = 6) lands on row 0,
// columns 3 to 5.
TFormManIPC::TFormManIPC(ModuloDatos& md, Dialogos& dialogos, const QString& tabla, const QString& titulo,
                         QWidget* parent)
    : VentanaFichas(std::make_unique<EditorIPC>(*md.BD(), tabla), dialogos,
                    {QStringLiteral("Inserta un nuevo año"), QStringLiteral("Modifica un año existente"),
                     QStringLiteral("Eliminar año"), QStringLiteral("Regresar al menu")},
                    parent)
    , md_(md)
    , DBANY_(nombrado(new QLineEdit, "DBANY"))
    , LVerAny_(nombrado(new QLabel, "LVerAny"))
    , BotEstimar_(boton(QStringLiteral("&Estimar"), "BotEstimar"))
{
    setWindowTitle(titulo);
    // The year is display only: it can be neither typed into nor focused.
    DBANY_->setReadOnly(true);
    DBANY_->setFocusPolicy(Qt::NoFocus);
    // mostrar fills LVerAny_, but the label stays hidden.
    LVerAny_->hide();

    auto* rejilla = new QGridLayout(datos_);
    for (int m = 0; m < 12; ++m) {
        const int fila = m % 6;
        const int col = (m / 6) * 3;
        const QString campo = QLatin1String(kColumnas[m]);
        rejilla->addWidget(new QLabel(NombreMes(m + 1)), fila, col);
        rejilla->addWidget(importe(campo), fila, col + 1);
        rejilla->addWidget(
            lista(QLatin1Char('C') + campo, {QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("D")}), fila,
            col + 2);
    }
    // Each month's status after its index: January to December in order.
    std::vector<std::pair<QString, QWidget*>> orden;
    // Takes each month's entries from campos_ in calendar order and chains them with setTabOrder,
    // so Tab runs January to December across both blocks of the grid.
    for (const char* c : kColumnas) {
        const QString campo = QLatin1String(c);
        for (const auto& par : campos_) {
            if (par.first == campo || par.first == QLatin1Char('C') + campo)
                orden.push_back(par);
        }
    }
    for (std::size_t i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1].second, orden[i].second);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Año")));
    cabecera->addWidget(DBANY_);
    cabecera->addWidget(LVerAny_);
    cabecera->addStretch(1);

    auto* leyenda = new QHBoxLayout;
    for (const char* t : {"E = Estimado", "P = Provisional", "D = Definitivo"})
        leyenda->addWidget(new QLabel(QString::fromUtf8(t)));
    leyenda->addStretch(1);
    leyenda->addWidget(BotEstimar_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cabecera);
    principal->addWidget(datos_);
    principal->addLayout(leyenda);
    principal->addWidget(panelBotones());

    // Both shortcuts belong to this window and call the same slot.
    for (const QKeySequence& tecla :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8)}) {
        auto* atajo = new QShortcut(tecla, this);
        connect(atajo, &QShortcut::activated, this, &TFormManIPC::abrirIndicor);
    }
    connect(BotEstimar_, &QPushButton::clicked, this, &TFormManIPC::estimar);
    // Fills the fields once at construction.
    mostrar();
}

// Estimar is hidden on every show, so it appears only after the correction grid has been opened
// during the current showing.
void TFormManIPC::showEvent(QShowEvent* event)
{
    BotEstimar_->hide();
    VentanaFichas::showEvent(event);
}

// LVerAny_ takes the year being created while a new row is open, otherwise the year of the model's
// last row. With no rows and no new row it keeps its previous text.
void TFormManIPC::mostrar()
{
    DBANY_->setText(editor_.texto(QStringLiteral("ANY")));
    const ModeloTabla& modelo = editor_.modelo();
    if (editor_.nueva())
        LVerAny_->setText(editor_.texto(QStringLiteral("ANY")));
    else if (modelo.rowCount() > 0)
        LVerAny_->setText(modelo.record(modelo.rowCount() - 1).value(QStringLiteral("ANY")).toString());
    VentanaFichas::mostrar();
}

// Estimar is enabled only while browsing (Consulta), never during an insert or an edit.
void TFormManIPC::ponerEstado()
{
    VentanaFichas::ponerEstado();
    BotEstimar_->setEnabled(editor_.estado() == EditorFichas::Estado::Consulta);
}

// The grid is modal, so Estimar shows only once it has closed.
void TFormManIPC::abrirIndicor()
{
    TFormManIndicor indicor(md_, dialogos_, this);
    indicor.exec();
    BotEstimar_->show();
}

// TFormAutoIPC receives the data module; after it closes, the editor rereads its rows and the
// fields are redrawn so that any rows it wrote appear.
void TFormManIPC::estimar()
{
    TFormAutoIPC autoIPC(md_, dialogos_, this);
    autoIPC.exec();
    editor_.releer();
    mostrar();
}

TFormManIPC16::TFormManIPC16(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : TFormManIPC(md, dialogos, QStringLiteral("IPC16"), QStringLiteral("Fichero de IPC,s    (Base 2016)"), parent)
{
    setObjectName(QStringLiteral("TFormManIPC16"));
}

TFormManIPC21::TFormManIPC21(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : TFormManIPC(md, dialogos, QStringLiteral("IPC21"), QStringLiteral("Fichero de IPC,s    (Base 2021)"), parent)
{
    setObjectName(QStringLiteral("TFormManIPC21"));
}

// The model is built from the database with the INDICOR definition; the view edits through
// DelegadoNumeros and sizes its columns to their contents.
TFormManIndicor::TFormManIndicor(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , dialogos_(dialogos)
    , modelo_(*md.BD(), DefinicionINDICOR())
    , DBGrid1_(nombrado(new QTableView, "DBGrid1"))
{
    setObjectName(QStringLiteral("TFormManIndicor"));
    setWindowTitle(QStringLiteral("Mantenimiento de Indices correctores."));
    DBGrid1_->setModel(&modelo_);
    DBGrid1_->setItemDelegate(new DelegadoNumeros(DBGrid1_));
    DBGrid1_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* navegador = new Navegador(
        "DBNavigator1",
        {Navegador::Boton::Primero, Navegador::Boton::Anterior, Navegador::Boton::Siguiente, Navegador::Boton::Ultimo,
         Navegador::Boton::Insertar, Navegador::Boton::Borrar, Navegador::Boton::Editar, Navegador::Boton::Grabar,
         Navegador::Boton::Cancelar, Navegador::Boton::Refrescar});
    auto* BotCerrar = boton(QStringLiteral("&Cerrar"), "BotCerrar");
    auto* pie = new QHBoxLayout;
    pie->addWidget(navegador);
    pie->addStretch(1);
    pie->addWidget(BotCerrar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        new QLabel(QStringLiteral("Son los índices publicados por el INE rectificados para cuadra  con el INSS (en "
                                  "principio poner los que publican)")));
    principal->addWidget(DBGrid1_, 1);
    principal->addLayout(pie);
    resize(900, 300);

    // The model's rule rejections appear as messages.
    connect(&modelo_, &ModeloTabla::rechazado, this, [this](const QString& m) { dialogos_.mensaje(m); });
    connect(navegador, &Navegador::pulsado, this, &TFormManIndicor::navegar);
    connect(BotCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Leaving a changed row stores it.
    connect(DBGrid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual, const QModelIndex& anterior) {
                // Saves only when moving between two valid rows and the row being left has
                // changes. guardando_ stops the moves made by guardar and by deleting from
                // triggering a second save.
                if (!guardando_ && actual.isValid() && anterior.isValid() && modelo_.filaCambiada(anterior.row()))
                    guardar();
            });
    // Opens on the last row; with no rows, irA does nothing.
    irA(modelo_.rowCount() - 1);
}

// Out-of-range rows are ignored, which covers -1 from an empty model or from a key that was not
// found. The current column is kept, or column 0 when there is none.
void TFormManIndicor::irA(int fila)
{
    if (fila < 0 || fila >= modelo_.rowCount())
        return;
    DBGrid1_->setCurrentIndex(modelo_.index(fila, std::max(DBGrid1_->currentIndex().column(), 0)));
}

// The current row's key is read before saving, and the row is found again by that key rather than
// by its number. guardando_ is raised across both the save and the move. Any rule failure is shown
// only after the cursor is back in place.
void TFormManIndicor::guardar()
{
    const int fila = DBGrid1_->currentIndex().row();
    const QVariant clave = fila >= 0 ? modelo_.record(fila).value(modelo_.definicion().clave) : QVariant();
    guardando_ = true;
    const ResultadoRegla r = modelo_.guardar();
    irA(modelo_.filaDeClave(clave));
    guardando_ = false;
    if (r)
        dialogos_.mensaje(r->mensaje);
}

// Prior and next rely on irA's bounds check: Anterior on the first row asks for -1, so nothing
// moves.
void TFormManIndicor::navegar(Navegador::Boton boton)
{
    const int fila = DBGrid1_->currentIndex().row();
    switch (boton) {
    case Navegador::Boton::Primero:
        irA(0);
        break;
    case Navegador::Boton::Anterior:
        irA(fila - 1);
        break;
    case Navegador::Boton::Siguiente:
        irA(fila + 1);
        break;
    case Navegador::Boton::Ultimo:
        irA(modelo_.rowCount() - 1);
        break;
    case Navegador::Boton::Insertar: {
        // Inserting adds the model's new record, moves to it and opens its first column for
        // editing.
        const int nueva = modelo_.anyadirFila(modelo_.registroNuevo());
        irA(nueva);
        DBGrid1_->edit(modelo_.index(nueva, 0));
        break;
    }
    case Navegador::Boton::Borrar:
        // Deletion asks first, then keeps the same index, or the new last row. For example,
        // deleting row 4 of 5 leaves row 3 selected, since min(4, 3) = 3.
        if (fila >= 0 && dialogos_.pregunta(kPreguntaBorrar.toString())) {
            guardando_ = true;
            const ResultadoRegla r = modelo_.borrarFila(fila);
            guardando_ = false;
            if (r)
                dialogos_.mensaje(r->mensaje);
            irA(std::min(fila, modelo_.rowCount() - 1));
        }
        break;
    case Navegador::Boton::Editar:
        DBGrid1_->edit(DBGrid1_->currentIndex());
        break;
    case Navegador::Boton::Grabar:
        guardar();
        break;
    case Navegador::Boton::Cancelar:
        // Cancelar discards every unsaved change in the model, not only those of the current row.
        modelo_.revertAll();
        break;
    case Navegador::Boton::Refrescar:
        modelo_.select();
        break;
    }
}

}  // namespace qv

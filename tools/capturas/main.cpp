// quorvan-capturas CARPETA [ANCHOxALTO] [SUPUESTO.BCO]: pictures of the windows,
// to compare two builds or to look at a window at a screen size. The main window
// is drawn tab by tab at that size, then every window its menus open, each
// closed again at once; messages are written to standard error, questions
// answered "No". Run with QT_QPA_PLATFORM=offscreen or under Xvfb.
#include "app/modulodatos.h"
#include "ui/dialogos.h"
#include "ui/formprincipal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

namespace {

// Messages on standard error, every question answered "No", no file chosen.
class DialogosCaptura : public qv::Dialogos {
public:
    void mensaje(const QString& texto) override { QTextStream(stderr) << "mensaje: " << texto.simplified() << '\n'; }
    bool pregunta(const QString& texto) override
    {
        mensaje(texto);
        return false;
    }
    Respuesta preguntaSiNoCancelar(const QString& texto) override
    {
        mensaje(texto);
        return Respuesta::No;
    }
    std::optional<QString> pedirTexto(const QString&, const QString&) override { return std::nullopt; }
    QString ficheroAbrir(const QString&, const QString&) override { return {}; }
    QString ficheroGuardar(const QString&, const QString&, const QString&) override { return {}; }
    QString carpeta(const QString&, const QString&) override { return {}; }
};

QString nombreArchivo(QString texto)
{
    texto.remove(QLatin1Char('&'));
    QString n;
    for (const QChar c : texto.simplified())
        n += c.isLetterOrNumber() ? c.toLower() : QLatin1Char('-');
    return n;
}

void guardar(QWidget* w, const QDir& dir, const QString& nombre)
{
    w->grab().save(dir.filePath(nombre + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "uso: quorvan-capturas CARPETA [ANCHOxALTO] [SUPUESTO.BCO]\n";
        return 2;
    }
    QDir dir(args[1]);
    dir.mkpath(QStringLiteral("."));
    QSize tam(1366, 768);
    if (args.size() > 2) {
        const QStringList wh = args[2].split(QLatin1Char('x'));
        tam = QSize(wh.value(0).toInt(), wh.value(1).toInt());
    }

    DialogosCaptura dialogos;
    auto settings = qv::ConfigStore::userSettings();
    qv::ModuloDatos md(qv::systemPaths(QCoreApplication::applicationDirPath()), *settings, dialogos);
    md.DataModuleCreate();
    if (md.BDErronea)
        return 1;
    qv::TFormPrincipal ventana(md, dialogos, args.value(3));
    ventana.resize(tam);
    ventana.show();
    ventana.arrancar(false);
    QTextStream(stdout) << "principal: tamaño mínimo " << ventana.minimumSizeHint().width() << 'x'
                        << ventana.minimumSizeHint().height() << ", tamaño " << ventana.width() << 'x'
                        << ventana.height() << '\n';

    auto* pagina = ventana.findChild<QTabWidget*>(QStringLiteral("Pagina"));
    for (int i = 0; pagina && i < pagina->count(); ++i) {
        pagina->setCurrentIndex(i);
        QApplication::processEvents();
        guardar(&ventana, dir, QStringLiteral("principal-%1").arg(i));
    }
    if (pagina)
        pagina->setCurrentIndex(0);

    // Every window a menu item opens: drawn as soon as it shows, then closed.
    for (QMenu* menu : ventana.menuBar()->findChildren<QMenu*>()) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isEnabled() || a->text().isEmpty()
                || a->text().contains(QLatin1String("Cerrar")))
                continue;
            const QString nombre = nombreArchivo(menu->title() + QLatin1Char('-') + a->text());
            QTimer dibujar;
            dibujar.setSingleShot(true);
            QObject::connect(&dibujar, &QTimer::timeout, [&dir, nombre] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w)
                    return;
                guardar(w, dir, nombre);
                QTextStream(stdout) << nombre << ": " << w->width() << 'x' << w->height() << '\n';
                w->close();
            });
            dibujar.start(500);
            // A window opened by the item is modal: the call returns once it is closed.
            a->trigger();
            dibujar.stop();
            QApplication::processEvents();
        }
    }
    return 0;
}

#pragma once
// The tab of the information: the lines of the last evaluation or calculation.

#include <QWidget>

class QListWidget;

namespace qv {

class PestanaInformacion : public QWidget {
    Q_OBJECT
public:
    PestanaInformacion();

    void mostrar(const QStringList& lineas);
    void anotar(const QString& linea);

private:
    QListWidget* Historial = nullptr;
};

}  // namespace qv

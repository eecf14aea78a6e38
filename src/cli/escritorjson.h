#pragma once
// A JSON text written as it goes: much faster than building a document first,
// which matters when a folder of thousands of cases is written out.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace qv::cli {

class EscritorJson {
public:
    EscritorJson() { texto_.reserve(1 << 16); }
    EscritorJson& objeto();
    EscritorJson& finObjeto();
    EscritorJson& lista();
    EscritorJson& finLista();
    EscritorJson& clave(const char* nombre);

    EscritorJson& valor(const QString& texto);
    EscritorJson& valor(double numero);
    EscritorJson& valor(int numero) { return valor(double(numero)); }
    EscritorJson& valor(bool b);
    EscritorJson& nulo();
    EscritorJson& valor(const QStringList& textos);

    // A key and its value in one call.
    template <class T>
    EscritorJson& campo(const char* nombre, const T& v)
    {
        return clave(nombre).valor(v);
    }

    QByteArray texto() const { return QByteArray::fromStdString(texto_); }

private:
    void separar();

    std::string texto_;
    std::vector<bool> primero_;  // per open object or list: nothing written in it yet
    bool trasClave_ = false;
};

}  // namespace qv::cli

/*
 * Answers the program's dialogs from queues that a test fills, and records what each dialog
 * showed. Each call pops the next queued answer. When its queue is empty, a call falls back to No,
 * Cancelar, no text or an empty path. The open, save and folder dialogs share one queue, consumed
 * in call order.
 */
#pragma once
// Dialogs answered by the test: the answers queued in advance, everything shown
// recorded.

#include "ui/dialogos.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace qvtest {

class DialogosGrabados : public qv::Dialogos {
public:
    void mensaje(const QString& texto) override { mensajes << texto; }
    bool pregunta(const QString& texto) override
    {
        preguntas << texto;
        // Any queued answer other than Si counts as no.
        return siguiente(respuestas, qv::Dialogos::Respuesta::No) == qv::Dialogos::Respuesta::Si;
    }
    Respuesta preguntaSiNoCancelar(const QString& texto) override
    {
        preguntas << texto;
        return siguiente(respuestas, qv::Dialogos::Respuesta::Cancelar);
    }
    std::optional<QString> pedirTexto(const QString&, const QString& etiqueta) override
    {
        // Records the label, not the title.
        preguntas << etiqueta;
        if (textos.empty())
            return std::nullopt;
        const QString t = textos.front();
        textos.pop_front();
        return t;
    }
    QString ficheroAbrir(const QString&, const QString&) override { return siguiente(ficheros, QString()); }
    QString ficheroGuardar(const QString& carpeta, const QString& filtro, const QString& propuesto) override
    {
        // Recorded before the answer is taken, so a save that gets an empty path still leaves its
        // entry.
        guardados << QStringList{carpeta, filtro, propuesto};
        return siguiente(ficheros, QString());
    }
    QString carpeta(const QString&, const QString&) override { return siguiente(ficheros, QString()); }

    QStringList mensajes;
    QStringList preguntas;
    std::deque<Respuesta> respuestas;  // Yes/No questions take Si or No
    std::deque<QString> textos;
    std::deque<QString> ficheros;
    QList<QStringList> guardados;  // folder, filter and proposed name of each save dialog

private:
    // Takes the front of a queue, or the default when the queue is empty.
    template <class T>
    static T siguiente(std::deque<T>& cola, T porDefecto)
    {
        if (cola.empty())
            return porDefecto;
        T v = cola.front();
        cola.pop_front();
        return v;
    }
};

}  // namespace qvtest

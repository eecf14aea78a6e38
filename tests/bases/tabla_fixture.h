#pragma once
// A small MIN table and a grid over a case, shared by the grid and tool tests.

#include "bases/minimos.h"
#include "bases/tablabases.h"
#include "cases/nuevo.h"
#include "refdata/refdata.h"
#include "support/testing.h"

#include <gtest/gtest.h>
#include <memory>

namespace qvtest {

// Pesetas in 1998; a figure a year from 2020 to 2025, the general minimum
// changing every year; 2026 and later are projected (EstMinCot 3 %, EstTopeCot 4 %).
inline const char* const kTablaMin =
    "ANYIMES,GEN,AUT,ACA,ACP,EHO,AUT55,OT1,OT2,OT3,MIN1,MIN2,MIN3,TOPE,EURO\n"
    "199801,70000,80000,,,,,,,,,,,400000,false\n"
    "202001,1000.00,1100.00,,,,,,,,,,,4000.00,true\n"
    "202101,1050.00,1150.00,,,,,,,,,,,4100.00,true\n"
    "202201,1100.00,1200.00,,,,,,,,,,,4200.00,true\n"
    "202301,1150.00,1250.00,,,,,,,,,,,4300.00,true\n"
    "202401,1200.00,1300.00,,,,,,,,,,,4400.00,true\n"
    "202501,1381.20,1400.00,,,,,,,,,,,4909.50,true\n";

class TablaTest : public ::testing::Test {
protected:
    void SetUp() override { abrir(QString::fromLatin1(kTablaMin)); }

    // Opens a database whose MIN table is `min` (CSV text; empty: no rows).
    void abrir(const QString& min)
    {
        auto tablas = minimalTables();
        if (!min.isEmpty())
            tablas[QStringLiteral("MIN")] = min;
        QString error;
        minimos.reset();
        bd = qv::refdata::RefData::open(makeDatabase(dir.path() + QStringLiteral("/%1").arg(++bases), tablas), error);
        ASSERT_TRUE(bd) << error.toStdString();
        estimaciones = bd->estimates().value();
        minimos = std::make_unique<qv::Minimos>(*bd, estimaciones);
    }

    // A case of `meses` months ending in `ultMes`, no bases, and its grid.
    qv::TablaBases& periodo(const char* ultMes, int meses, bool descendente = true)
    {
        caso = qv::Supuesto();
        qv::LimpiarTablaBases(caso);
        caso.UltMes = qv::MesIndicado::leer(QString::fromLatin1(ultMes));
        caso.UltMesMemoria = caso.UltMes;
        caso.NumMeses = meses;
        caso.OTemporal = descendente;
        caso.legislacion = qv::Legislacion::L27;
        tabla = std::make_unique<qv::TablaBases>(caso, *minimos);
        tabla->LlenarTablaPantalla();
        return *tabla;
    }

    // Moves to the cell of month index k (1 = UltMes).
    void ir(int k)
    {
        const auto c = tabla->celdaDe(k);
        ASSERT_TRUE(c);
        ASSERT_FALSE(tabla->SeleccionarCelda(c->col, c->fila).rechazo);
    }

    // Types `teclas` into the current cell as the in-place editor would.
    qv::ResultadoAccion teclear(const QString& teclas)
    {
        qv::ResultadoAccion ultimo;
        for (QChar t : teclas) {
            const auto p = tabla->TablaKeyPress(t);
            ultimo = p.resultado;
            if (p.caracter) {
                const qv::Celda c = tabla->actual();
                tabla->PonerTextoCelda(c.col, c.fila, tabla->celda(c.col, c.fila) + *p.caracter);
            }
        }
        return ultimo;
    }

    QString celdaDe(int k) const
    {
        const auto c = tabla->celdaDe(k);
        return c ? tabla->celda(c->col, c->fila) : QStringLiteral("<fuera>");
    }

    // Answers every question with `respuesta` and records them.
    qv::Pregunta responder(bool respuesta)
    {
        return [this, respuesta](const QString& pregunta) {
            preguntas << pregunta;
            return respuesta;
        };
    }

    QTemporaryDir dir;
    int bases = 0;
    std::unique_ptr<qv::refdata::RefData> bd;
    qv::refdata::EstimaLinealRow estimaciones;
    std::unique_ptr<qv::Minimos> minimos;
    qv::Supuesto caso;
    std::unique_ptr<qv::TablaBases> tabla;
    QStringList preguntas;
};

}  // namespace qvtest

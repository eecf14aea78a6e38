#pragma once
// Case files for the tests of the case search, written with the program's own
// writer (qv::Grabar), and a folder tree of them.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace qvtest {

struct SupuestoPrueba {
    QString nombre;
    QString numexp;
    QString dni;
    QString naf;
    QString fnac = QStringLiteral("14/05/1958");
    QString fhcau = QStringLiteral("15/03/2024");
    QString fcrea = QStringLiteral("01/02/2024");
    QString observaciones;
    QString observaciones2;
    QDate guardado = QDate(2024, 3, 10);  // FUAct
};

// A case file of the current layout at `path` (folders made as needed).
void escribirSupuesto(const QString& path, const SupuestoPrueba& s);

// A file of the previous layout (6417 bytes) with this version text; its creation
// and save dates lie at offsets 344 and 355.
void escribirSupuestoV5(const QString& path, const QString& version, const SupuestoPrueba& s,
                        const QString& fuact);

// The folder tree of the search tests under `raiz`:
//   perez.BCO        José Pérez Núñez, EXP-2024/0031, DNI 12345678Z, FNac 14/05/1958
//   garcia.bco       Ana García Ruiz (lower-case extension), FNac empty mask
//   Munoz.BCO        Pedro Munoz Gil
//   antiguo.BCO      previous layout, version 3.1.00: not listed
//   cuatro.BCO       previous layout, version 4.5.00: Teresa Cuatro, listed ("4.5.00" > "4" as text)
//   version10.BCO    previous layout, version 10.0.0: not listed (below "4" as text)
//   previo.BCO       previous layout, version 6.9.99: Carmen Previa, created 05/06/2006
//   vacio.BCO        empty
//   basura.BCO       garbage bytes
//   corto.BCO        a version and nothing else
//   notas.txt        not a case file
//   sub/Zapata.BCO   Luis Zapata
//   sub/muñoz.BCO    Pedro Muñoz Gil
//   sub/hondo/alvarez.Bco   Ángel Álvarez
//   cajón.BCO/pardo.BCO     a folder named like a case file, holding Elena Pardo
// Listed rows: 9; case files found: 14.
void carpetaBusqueda(const QString& raiz);

}  // namespace qvtest

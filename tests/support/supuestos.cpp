/*
 * Writes case files for the case-search tests in two layouts. escribirSupuesto builds a
 * qv::Supuesto through the program's own Nuevo and Grabar, so the file has whatever layout the
 * program writes now. escribirSupuestoV5 fills a zeroed buffer of the previous layout's size by
 * hand, writing each field as a length byte followed by its CP1252 bytes at a fixed offset.
 * carpetaBusqueda uses both writers, plus raw writeFile calls for invalid files, to lay out the
 * tree described in the header. Both writers create missing folders, and failures surface as
 * std::runtime_error.
 */
#include "support/supuestos.h"

#include "support/testing.h"

#include "cases/fichero.h"
#include "cases/nuevo.h"
#include "common/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace qvtest {

namespace {

// Writes a length-prefixed string: the byte at offset holds the length and the following bytes
// hold the text. Truncation to capacidad counts bytes after CP1252 encoding, so "€" takes one
// byte. For example, "3.1.00" at offset 0 with capacity 7 gives b[0]=6 and b[1..6]="3.1.00". Bytes
// past the text keep whatever the buffer held.
void texto(QByteArray& b, int offset, int capacidad, const QString& t)
{
    const QByteArray c = qv::toCp1252(t).left(capacidad);
    b[offset] = char(c.size());
    for (int i = 0; i < c.size(); ++i)
        b[offset + 1 + i] = c[i];
}

}  // namespace

void escribirSupuesto(const QString& path, const SupuestoPrueba& s)
{
    // The parent folder is made first, which lets paths such as "sub/hondo/alvarez.Bco" be written
    // into an empty root.
    QDir().mkpath(QFileInfo(path).absolutePath());
    qv::Supuesto caso;
    // Nuevo starts from a fresh case dated s.guardado, and the fields below then overwrite its
    // defaults.
    qv::Nuevo(caso, qv::Configuracion(), s.guardado);
    caso.Nombre = s.nombre;
    caso.numexp = s.numexp;
    caso.Dni = s.dni;
    caso.Naf = s.naf;
    // Dates go through the program's own reader, so an empty mask such as "  /  /    " is stored
    // the way the window would store it.
    caso.FNac = qv::FechaIndicada::leer(s.fnac);
    caso.FHCau = qv::FechaIndicada::leer(s.fhcau);
    caso.FCrea = qv::FechaIndicada::leer(s.fcrea);
    caso.Observaciones = s.observaciones;
    caso.Observaciones2 = s.observaciones2;
    // Grabar reports failure through its return value, which is turned into an exception carrying
    // the path.
    if (const auto error = qv::Grabar(caso, path, s.guardado))
        throw std::runtime_error("cannot save " + path.toStdString() + ": " + error->toStdString());
}

void escribirSupuestoV5(const QString& path, const QString& version, const SupuestoPrueba& s, const QString& fuact)
{
    // Starting from all zero bytes means every field not written below has a length byte of 0.
    // s.guardado is not used in this layout; the save date comes from fuact.
    QByteArray b(qv::kLargoFichaV5, '\0');
    texto(b, 0, 7, version);
    texto(b, 8, 20, s.numexp);
    texto(b, 29, 45, s.nombre);
    texto(b, 75, 12, s.dni);
    texto(b, 88, 15, s.naf);
    texto(b, 104, 10, s.fnac);
    texto(b, 115, 2, QStringLiteral("65"));
    texto(b, 139, 70, s.observaciones);
    texto(b, 210, 70, s.observaciones2);
    // The header places the creation date at offset 344 and the save date at 355.
    texto(b, 297, 10, s.fhcau);
    texto(b, 344, 10, s.fcrea);
    texto(b, 355, 10, fuact);
    writeFile(path, b);
}

void carpetaBusqueda(const QString& raiz)
{
    const QString r = raiz + QLatin1Char('/');
    SupuestoPrueba perez;
    perez.nombre = QStringLiteral("José Pérez Núñez");
    perez.numexp = QStringLiteral("EXP-2024/0031");
    perez.dni = QStringLiteral("12345678Z");
    perez.naf = QStringLiteral("281234567890");
    perez.observaciones = QStringLiteral("Jubilación anticipada");
    perez.observaciones2 = QStringLiteral("Revisar años €");
    escribirSupuesto(r + QStringLiteral("perez.BCO"), perez);

    SupuestoPrueba garcia;
    garcia.nombre = QStringLiteral("Ana García Ruiz");
    garcia.numexp = QStringLiteral("EXP-2023/0100");
    // An empty date mask instead of the default birth date, so the search has to cope with a blank
    // field.
    garcia.fnac = QStringLiteral("  /  /    ");
    garcia.fhcau = QStringLiteral("01/07/2023");
    garcia.fcrea = QStringLiteral("20/06/2023");
    garcia.guardado = QDate(2023, 7, 2);
    escribirSupuesto(r + QStringLiteral("garcia.bco"), garcia);

    SupuestoPrueba munoz;
    munoz.nombre = QStringLiteral("Pedro Munoz Gil");
    munoz.numexp = QStringLiteral("EXP-2022/0007");
    munoz.fnac = QStringLiteral("30/12/1960");
    munoz.fcrea = QStringLiteral("03/03/2022");
    munoz.guardado = QDate(2022, 3, 4);
    escribirSupuesto(r + QStringLiteral("Munoz.BCO"), munoz);

    SupuestoPrueba antiguo;
    antiguo.nombre = QStringLiteral("Antonio Antiguo");
    // Holds only a name, with every other field left at the struct's defaults.
    escribirSupuestoV5(r + QStringLiteral("antiguo.BCO"), QStringLiteral("3.1.00"), antiguo, QStringLiteral("02/02/1999"));
    SupuestoPrueba cuatro;
    cuatro.nombre = QStringLiteral("Teresa Cuatro");
    cuatro.numexp = QStringLiteral("EXP-2010/0004");
    cuatro.fcrea = QStringLiteral("04/04/2010");
    cuatro.guardado = QDate(2010, 4, 5);
    escribirSupuestoV5(r + QStringLiteral("cuatro.BCO"), QStringLiteral("4.5.00"), cuatro, QStringLiteral("05/04/2010"));
    SupuestoPrueba diez;
    diez.nombre = QStringLiteral("Diego Diez");
    escribirSupuestoV5(r + QStringLiteral("version10.BCO"), QStringLiteral("10.0.0"), diez, QStringLiteral("02/02/2020"));

    SupuestoPrueba previo;
    previo.nombre = QStringLiteral("Carmen Previa");
    previo.numexp = QStringLiteral("EXP-2006/0001");
    previo.fnac = QStringLiteral("02/02/1945");
    previo.fhcau = QStringLiteral("10/06/2006");
    previo.fcrea = QStringLiteral("05/06/2006");
    escribirSupuestoV5(r + QStringLiteral("previo.BCO"), QStringLiteral("6.9.99"), previo, QStringLiteral("07/06/2006"));

    // A zero-length file named like a case file.
    writeFile(r + QStringLiteral("vacio.BCO"), QByteArray());
    // Bytes computed from their index, so every run writes the same file.
    QByteArray basura(500, '\0');
    for (int i = 0; i < basura.size(); ++i)
        basura[i] = char(0xF0 ^ (i * 37));
    writeFile(r + QStringLiteral("basura.BCO"), basura);
    // Twenty bytes holding only a version field, written the way texto would write it: length 6,
    // then "7.7.13". Nothing follows it.
    QByteArray corto(20, '\0');
    corto[0] = 6;
    corto.replace(1, 6, "7.7.13");
    writeFile(r + QStringLiteral("corto.BCO"), corto);
    // The content matches a name in perez.BCO, but the extension isn't .BCO.
    writeFile(r + QStringLiteral("notas.txt"), "José Pérez");

    SupuestoPrueba zapata;
    zapata.nombre = QStringLiteral("Luis Zapata");
    zapata.numexp = QStringLiteral("EXP-2024/0002");
    zapata.fnac = QStringLiteral("01/01/1959");
    zapata.fcrea = QStringLiteral("15/01/2024");
    zapata.guardado = QDate(2024, 1, 16);
    escribirSupuesto(r + QStringLiteral("sub/Zapata.BCO"), zapata);

    SupuestoPrueba munoz2;
    munoz2.nombre = QStringLiteral("Pedro Muñoz Gil");
    munoz2.numexp = QStringLiteral("EXP-2021/0500");
    munoz2.fnac = QStringLiteral("11/11/1961");
    munoz2.fcrea = QStringLiteral("10/10/2021");
    munoz2.guardado = QDate(2021, 10, 11);
    // A non-ASCII file name, which differs from Munoz.BCO only by "ñ" and sits one folder down.
    escribirSupuesto(r + QStringLiteral("sub/muñoz.BCO"), munoz2);

    SupuestoPrueba alvarez;
    alvarez.nombre = QStringLiteral("Ángel Álvarez");
    alvarez.numexp = QStringLiteral("EXP-2020/0010");
    alvarez.fnac = QStringLiteral("29/02/1956");
    alvarez.fcrea = QStringLiteral("12/12/2020");
    alvarez.guardado = QDate(2020, 12, 13);
    escribirSupuesto(r + QStringLiteral("sub/hondo/alvarez.Bco"), alvarez);

    SupuestoPrueba pardo;
    pardo.nombre = QStringLiteral("Elena Pardo");
    pardo.numexp = QStringLiteral("EXP-2019/0003");
    pardo.fnac = QStringLiteral("07/07/1957");
    pardo.fcrea = QStringLiteral("08/08/2019");
    pardo.guardado = QDate(2019, 8, 9);
    // The folder itself ends in ".BCO", so the search must look inside it rather than treat it as
    // a file.
    escribirSupuesto(r + QStringLiteral("cajón.BCO/pardo.BCO"), pardo);
}

}  // namespace qvtest

// libFuzzer target: any bytes given to the case-file readers must be refused or
// read, never crash, hang or read outside the record; a case read is then
// checked as a calculation checks it.
#include "cases/fichero.h"
#include "engine/calculo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qv::Configuracion config;
    const QDate hoy(2024, 3, 10);
    qv::Supuesto caso;
    if (!qv::Leer(caso, bytes, QStringLiteral("/casos/fuzz.BCO"), config, hoy))
        qv::ValidarSupuesto(caso, hoy);
    qv::Leer_v5(caso, bytes, QStringLiteral("/casos/fuzz.BCO"), config, hoy);
    qv::leerCabecera(bytes);
    return 0;
}

// libFuzzer target: any bytes given to the case-file readers must be refused or
// read, never crash, hang or read outside the record.
#include "cases/fichero.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qv::Configuracion config;
    const QDate hoy(2024, 3, 10);
    qv::Supuesto caso;
    qv::Leer(caso, bytes, QStringLiteral("/casos/fuzz.BCO"), config, hoy);
    qv::Leer_v5(caso, bytes, QStringLiteral("/casos/fuzz.BCO"), config, hoy);
    qv::leerCabecera(bytes);
    return 0;
}

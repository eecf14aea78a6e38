/*
 * Checks that QuitarBarraFinal drops one trailing backslash or slash, leaves the rest of a doubled
 * one, and returns paths without one, or empty, unchanged.
 */
#include "maintenance/configuracion.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(ConfigurationFolders, OneTrailingSeparatorIsRemoved)
{
    const std::pair<const char*, const char*> carpetas[] = {
        {"C:\\Supuestos\\", "C:\\Supuestos"},
        {"C:\\Supuestos\\\\", "C:\\Supuestos\\"},
        {"C:\\Supuestos", "C:\\Supuestos"},
        {"/home/ana/Quorvan 7/", "/home/ana/Quorvan 7"},
        {"", ""},
    };
    for (const auto& [carpeta, queda] : carpetas)
        EXPECT_EQ(QuitarBarraFinal(QString::fromLatin1(carpeta)), QString::fromLatin1(queda)) << carpeta;
}

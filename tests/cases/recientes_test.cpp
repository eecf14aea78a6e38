/*
 * Checks the recent-files list, whose five slots keep the newest path first. NuevoUltArchivo puts
 * a path in slot one and shifts the others down, dropping whatever falls past slot five.
 * MBorUltExecute empties every slot, and HayUltimosArchivos tells whether any path is kept. The
 * last test makes the same calls through a ConfigStore and shows the list written to the settings
 * as Sup1 to Sup5 and read back by LeerUltimosArchivos.
 */
#include "cases/recientes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qv;

namespace {

// Fills the slots in order from the given paths and leaves the rest as empty strings, so lista({})
// is the all-empty list.
UltimosArchivos lista(std::initializer_list<const char*> rutas)
{
    UltimosArchivos u;
    int i = 0;
    for (const char* r : rutas)
        u[i++] = QString::fromUtf8(r);
    return u;
}

}  // namespace

TEST(RecentList, NewPathGoesFirstAndTheOthersMoveDown)
{
    UltimosArchivos u;
    NuevoUltArchivo(u, QStringLiteral("/d/a.BCO"));
    NuevoUltArchivo(u, QStringLiteral("/d/b.BCO"));
    EXPECT_EQ(u, lista({"/d/b.BCO", "/d/a.BCO", "", "", ""}));
    EXPECT_TRUE(HayUltimosArchivos(u));
}

TEST(RecentList, TheSameFileTwiceIsKeptOnceInSlotOne)
{
    UltimosArchivos u;
    NuevoUltArchivo(u, QStringLiteral("/d/a.BCO"));
    // Adding the path already in slot one leaves no second copy behind.
    NuevoUltArchivo(u, QStringLiteral("/d/a.BCO"));
    EXPECT_EQ(u, lista({"/d/a.BCO", "", "", "", ""}));
}

TEST(RecentList, AnExistingPathMovesUpAndTheSlotsAfterItCloseTheGap)
{
    UltimosArchivos u = lista({"/d/e.BCO", "/d/d.BCO", "/d/c.BCO", "/d/b.BCO", "/d/a.BCO"});
    // c is in slot three: it moves to the front, e and d each shift down one slot, and b and a
    // stay where they were.
    NuevoUltArchivo(u, QStringLiteral("/d/c.BCO"));
    EXPECT_EQ(u, lista({"/d/c.BCO", "/d/e.BCO", "/d/d.BCO", "/d/b.BCO", "/d/a.BCO"}));
    NuevoUltArchivo(u, QStringLiteral("/d/a.BCO"));
    EXPECT_EQ(u, lista({"/d/a.BCO", "/d/c.BCO", "/d/e.BCO", "/d/d.BCO", "/d/b.BCO"}));
}

TEST(RecentList, ASixthFilePushesTheOldestOut)
{
    UltimosArchivos u;
    for (const char* r : {"/d/1.BCO", "/d/2.BCO", "/d/3.BCO", "/d/4.BCO", "/d/5.BCO", "/d/6.BCO"})
        NuevoUltArchivo(u, QString::fromUtf8(r));
    EXPECT_EQ(u, lista({"/d/6.BCO", "/d/5.BCO", "/d/4.BCO", "/d/3.BCO", "/d/2.BCO"}));
}

TEST(RecentList, PathsAreComparedExactlyAndCutTo200Characters)
{
    UltimosArchivos u;
    NuevoUltArchivo(u, QStringLiteral("/d/Pérez.BCO"));
    // This path differs from the previous one only in the case of one letter, so both are kept.
    NuevoUltArchivo(u, QStringLiteral("/d/pérez.BCO"));
    EXPECT_EQ(u, lista({"/d/pérez.BCO", "/d/Pérez.BCO", "", "", ""}));

    // 1 + 250 + 4 = 255 characters, more than the 200 that are kept.
    const QString larga = QStringLiteral("/") + QString(250, QLatin1Char('x')) + QStringLiteral(".BCO");
    NuevoUltArchivo(u, larga);
    EXPECT_EQ(u[0].size(), 200);
    EXPECT_EQ(u[0], larga.left(200));
    EXPECT_EQ(u[1], QStringLiteral("/d/pérez.BCO"));
    // Opened again, the long path keeps its one slot.
    NuevoUltArchivo(u, QStringLiteral("/d/otro.BCO"));
    // The full path matches the stored 200-character prefix, so it moves up from slot two rather
    // than taking a second slot.
    NuevoUltArchivo(u, larga);
    EXPECT_EQ(u, UltimosArchivos({larga.left(200), QStringLiteral("/d/otro.BCO"), QStringLiteral("/d/pérez.BCO"),
                                  QStringLiteral("/d/Pérez.BCO"), QString()}));
}

TEST(RecentList, ClearingEmptiesEverySlot)
{
    UltimosArchivos u = lista({"/d/e.BCO", "/d/d.BCO", "/d/c.BCO"});
    MBorUltExecute(u);
    EXPECT_EQ(u, lista({}));
    EXPECT_FALSE(HayUltimosArchivos(u));
}

TEST(RecentList, TheConfigurationListIsStoredAsSup1ToSup5)
{
    QTemporaryDir dir;
    // The INI file lives in a temporary folder, so the test writes no real settings.
    QSettings settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    Paths paths;
    paths.temp = dir.path();
    ConfigStore store(settings, paths);
    store.Leer_Registro();

    NuevoUltArchivo(store, QStringLiteral("/d/a.BCO"));
    NuevoUltArchivo(store, QStringLiteral("/d/b.BCO"));
    EXPECT_EQ(settings.value(QStringLiteral("Sup1")).toString(), QStringLiteral("/d/b.BCO"));
    EXPECT_EQ(settings.value(QStringLiteral("Sup2")).toString(), QStringLiteral("/d/a.BCO"));

    // A second store on the same settings shows that the two paths were written to the settings
    // and not only kept in the first store.
    ConfigStore again(settings, paths);
    again.LeerUltimosArchivos();
    EXPECT_EQ(again.ultimos, lista({"/d/b.BCO", "/d/a.BCO"}));

    MBorUltExecute(store);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(settings.value(QStringLiteral("Sup%1").arg(i)).toString().isEmpty()) << i;
}

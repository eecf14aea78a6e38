// The golden corpus: a few thousand generated cases, calculated and reported by
// the command line, must give what was recorded. A change of figures on purpose
// is recorded anew with quorvan-golden (see tests/golden/README.md).
#include "golden/corpus.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CorpusDorado, CadaCasoDaLoRegistrado)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QString error;
    const QMap<QString, QByteArray> e = qvgolden::RegistrarCorpus(
        {QStringLiteral(QV_CALC_EXE), QStringLiteral(QV_MKDB_EXE), QStringLiteral(QV_GOLDEN_REFDATA)}, tmp.path(),
        error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    QFile f(QStringLiteral(QV_GOLDEN_DIR "/corpus.sha256"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QMap<QString, QByteArray> esperado = qvgolden::LeerResumen(f.readAll());
    const QMap<QString, QByteArray> obtenido = qvgolden::LeerResumen(qvgolden::Resumen(e));

    QStringList distintos;
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        if (obtenido.value(it.key()) != it.value())
            distintos << it.key();
    }
    for (auto it = obtenido.cbegin(); it != obtenido.cend(); ++it) {
        if (!esperado.contains(it.key()))
            distintos << it.key();
    }
    EXPECT_TRUE(distintos.isEmpty()) << distintos.size() << " entradas distintas, entre ellas: "
                                     << distintos.mid(0, 20).join(QLatin1Char(' ')).toStdString();
}

// quorvan-mkdb DATA_DIR OUT_FILE: builds the reference database from the schema
// and the tables as text.
#include "refdata/builder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: quorvan-mkdb DATA_DIR OUT_FILE\n";
        return 2;
    }
    const QString error = qv::refdata::buildDatabase(args[1], args[2]);
    if (!error.isEmpty()) {
        err << "quorvan-mkdb: " << error << '\n';
        return 1;
    }
    return 0;
}

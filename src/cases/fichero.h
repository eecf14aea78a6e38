#pragma once
// Saving a case to its file and reading it back, in the current layout or the
// previous one.

#include "app/configstore.h"
#include "cases/ficha.h"
#include "common/guardado.h"
#include "engine/rechazo.h"
#include "modelo/supuesto.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The version text of the file (first 8 bytes); empty when the file is empty or
// cannot be read.
QString ComprobarVersion(const QString& path);

// Whether a version text names a later program than this one, compared part by
// part as numbers ("10.0.0" is later than "7.7.13"); a text that is not made of
// numbers is not.
bool versionPosterior(const QString& version);

// What opening a file did: the messages to show in order (a warning about an
// older file, then the failure, if any).
struct Apertura {
    QStringList avisos;
    bool leido = false;
    FormatoFicha formato = FormatoFicha::Actual;
};

// Replaces `caso` by the file at `path`, choosing the layout by its version text.
// The case is reset first; on a failure it stays the reset case with the fields
// read before the failure, and has no file of its own. A file of a later program
// is not read at all, and the case stays as it was.
Apertura AbrirSupuesto(Supuesto& caso, const QString& path, const Configuracion& config, const QDate& hoy);

// The same from bytes already read, for a given layout; `path` names the file in
// the messages and in the case. Returns the failure message.
std::optional<QString> Leer(Supuesto& caso, QByteArrayView bytes, const QString& path, const Configuracion& config,
                            const QDate& hoy);
std::optional<QString> Leer_v5(Supuesto& caso, QByteArrayView bytes, const QString& path, const Configuracion& config,
                               const QDate& hoy);

// Checks before saving, with the silent repairs: the birth date (empty becomes the
// empty mask), the causing-event date, and numbers that must be integers.
std::optional<QString> ValidarParaGuardar(Supuesto& caso, Campo* campo = nullptr);

// The record of the case as it is written (FUAct set to `hoy`).
Ficha fichaDeSupuesto(const Supuesto& caso, const QDate& hoy);

// Writes the case to `path`. The record goes to a new file beside the target,
// which replaces the target only once it is complete: a failed save leaves the old
// file as it was, and the case keeps its own file name and its unsaved mark.
// Returns the failure message ("Fallo en la escritura").
std::optional<QString> Grabar(Supuesto& caso, const QString& path, const QDate& hoy);

// The window title of a case.
QString TituloVentana(const Supuesto& caso, bool verCamino);

}  // namespace qv

#pragma once
// What a rule returns when it refuses: the fixed Spanish text shown to the user
// and the input the window puts the focus on (its objectName; may be empty).

#include <QString>
#include <optional>

namespace qv {

struct Rechazo {
    QString mensaje;
    QString campo;
};

// No value: the rule went through.
using ResultadoRegla = std::optional<Rechazo>;

}  // namespace qv

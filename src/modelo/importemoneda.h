#pragma once
// An amount the rules work out for a box of the case (the withholding and the
// net pension), with the currency it was worked out in: its text stays that of
// the currency of the moment, as the box showed it, even if the case's
// currency changes afterwards.

#include "common/texts.h"

#include <QString>

namespace qv {

struct ImporteMoneda {
    double cantidad = 0;
    bool euros = true;

    // As the box shows it and the case file keeps it.
    QString texto() const { return formatAmount(cantidad, euros); }
};

}  // namespace qv

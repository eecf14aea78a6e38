#pragma once
// The one way the non-visual code shows a message to the user. The windows show
// it in a message box, the command line on standard error, tests record it.

#include <QString>

namespace qv {

class Avisos {
public:
    virtual ~Avisos() = default;
    virtual void mensaje(const QString& texto) = 0;
};

}  // namespace qv

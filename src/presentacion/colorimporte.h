#pragma once
// The colours an amount is shown in.

namespace qv {

// Over the minimum, at it, below it.
enum class ColorImporte { Azul, Verde, Rojo };

}  // namespace qv

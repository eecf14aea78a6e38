#pragma once
// Rounding of amounts, the one place where cents are decided.

namespace qv {

// To cents, an exact half going to the even cent. Halves are judged on the
// amount's decimal form of 15 significant digits, the form the user reads, so
// 1,015 (held in binary as 1,01499999...) is a half and gives 1,02, as 1,025
// gives 1,02 and 0,125 gives 0,12.
double RedondeAdos(double importe);

// (importe + 0,000001) to 4 decimals, halves to even as in RedondeAdos; the
// added millionth sends a half of the 4th decimal up.
double RedondeA4(double importe);

// An amount as the result shows it, read back: to cents in euros, to whole
// pesetas, halves away from zero; no figure shows as 0 and never as -0.
double RedondeoMostrado(double importe, bool euros);

}  // namespace qv

#pragma once
// The exit codes of quorvan-calc, the same for every command.

namespace qv::cli {

inline constexpr int kSalidaOk = 0;         // computed (or the list, version or case printed)
inline constexpr int kSalidaNoValido = 1;   // the case or the input is not valid: the reason is printed
inline constexpr int kSalidaUso = 2;        // the command line is not understood
inline constexpr int kSalidaEntrada = 3;    // the input file (case, folder, periods) cannot be read
inline constexpr int kSalidaBaseDatos = 4;  // the reference database cannot be used
inline constexpr int kSalidaEscritura = 5;  // an output cannot be written

}  // namespace qv::cli

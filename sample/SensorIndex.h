#pragma once

// The sensor index typed into the dialog, as a decimal number: leading blanks, an
// optional sign, then digits; no digits gives 0. The low 16 bits of the number are
// kept, also when it is too large for 16 or 32 bits (65537 gives 1, 40000 gives -25536).
short ParseSensorIndex(const wchar_t* text) noexcept;

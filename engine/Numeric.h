#pragma once

#include <QString>
#include <QtGlobal>

// Rounds to the nearest integer, halves to the even neighbour (10.5 -> 10, 11.5 -> 12).
double roundHalfEven(double value);

// A 16-bit signed value from a wider one; leaving -32768..32767 raises the overflow error.
qint16 checkedInt16(qint64 value);
// The same after rounding halves to even; NaN and infinities overflow as well.
qint16 roundedInt16(double value);
// A 32-bit signed value from a double after rounding halves to even, with the overflow check.
qint32 roundedInt32(double value);

// Reads a decimal number written with either '.' or ',' as the decimal separator.
// Blanks around it are allowed; anything else makes the text not a number.
bool parseDecimal(const QString& text, double* value);

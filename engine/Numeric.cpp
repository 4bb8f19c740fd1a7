#include "engine/Numeric.h"

#include "engine/RunTimeError.h"

#include <cmath>
#include <limits>

double roundHalfEven(double value) {
    // nearbyint honours the default rounding mode, which is round-half-to-even.
    return std::nearbyint(value);
}

qint16 checkedInt16(qint64 value) {
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        hataVer(HataNo::Tasma);
    return static_cast<qint16>(value);
}

qint16 roundedInt16(double value) {
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        hataVer(HataNo::Tasma);
    return static_cast<qint16>(r);
}

qint32 roundedInt32(double value) {
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        hataVer(HataNo::Tasma);
    return static_cast<qint32>(r);
}

bool parseDecimal(const QString& text, double* value) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only sign, digits and one decimal point; no exponents, hex or words like "inf".
    int points = 0, digits = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0)
            continue;
        else
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

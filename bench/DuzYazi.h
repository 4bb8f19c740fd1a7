#pragma once

// The fonts and text flags a plain routine draws a text field with, chosen to match what
// the engine lays its texts out with (engine/Boyama.cpp), so that both sides of a
// comparison draw the same text: the field's face, size and style, unhinted; its
// alignment, word wrap (within a word when a word is wider than the box), tabs expanded
// to stops every 80 page pixels (given at 96 dots per inch; Qt scales them to the device).

#include "engine/Saha.h"

#include <QFont>
#include <QTextOption>

inline Qt::Alignment duzHiza(int hiza) {
    switch (hiza) {
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    case 4:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

inline QFont duzYazi(const Saha& s) {
    QFont f(s.FontName());
    f.setPointSizeF(s.FontSize() > 0 ? s.FontSize() : 1);
    f.setBold(s.FontBold());
    f.setItalic(s.FontItalic());
    f.setUnderline(s.FontUnderline());
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

inline QTextOption duzSecenek(const Saha& s) {
    QTextOption o(duzHiza(s.Alignment()) | Qt::AlignTop);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    o.setTabStopDistance(80);
    return o;
}

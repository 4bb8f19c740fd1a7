#include "components/ulvCurrencyEdit.h"

#include "engine/Numeric.h"

#include <QLocale>

ulvCurrencyEdit::ulvCurrencyEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textEdited, this, &ulvCurrencyEdit::yazildi);
}

void ulvCurrencyEdit::setValue(double deger) {
    deger_ = deger;
    // No grouping: "1.234" would read as a decimal where "." is the decimal mark.
    QLocale yerel;
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    setText(yerel.toString(deger, 'g', 15));
    emit ValueChanged(deger_);
}

void ulvCurrencyEdit::yazildi(const QString& metin) {
    // Either "," or "." is the decimal mark, in every locale; nothing is a grouping mark.
    double d = 0;
    const QString t = metin.trimmed();
    if (t.isEmpty())
        d = 0;
    else if (!parseDecimal(t, &d))
        return; // not a number yet: the value stays
    deger_ = d;
    emit ValueChanged(deger_);
}

void ulvCurrencyEdit::Temizle() {
    deger_ = 0;
    clear();
}

void ulvCurrencyEdit::setBackColor(const QColor& renk) {
    QPalette p = palette();
    p.setColor(QPalette::Base, renk);
    setPalette(p);
}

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
    setText(QLocale().toString(deger, 'g', 15));
    emit ValueChanged(deger_);
}

void ulvCurrencyEdit::yazildi(const QString& metin) {
    double d = 0;
    const QString t = metin.trimmed();
    if (t.isEmpty())
        d = 0;
    else if (!parseDecimal(QString(t).remove(QLocale().groupSeparator()), &d))
        return; // not a number yet: the value stays
    deger_ = d;
    emit ValueChanged(deger_);
}

void ulvCurrencyEdit::setBackColor(const QColor& renk) {
    QPalette p = palette();
    p.setColor(QPalette::Base, renk);
    setPalette(p);
}

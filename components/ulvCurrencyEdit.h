#pragma once

#include <QLineEdit>

// A numeric box: its value is a double shown with the user's decimal separator and no
// grouping; either '.' or ',' is read as the decimal mark when typing. The value-changed signal
// fires on every change, also when the program writes the value.
class ulvCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ulvCurrencyEdit(QWidget* parent = nullptr);

    double Value() const { return deger_; }
    void setValue(double deger);
    void setBackColor(const QColor& renk);
    // Empties the box (value 0) without a value-changed signal.
    void Temizle();

signals:
    void ValueChanged(double deger);

private:
    void yazildi(const QString& metin);
    double deger_ = 0;
};

#pragma once

#include <QLineEdit>

// A numeric box: its value is a double shown with the user's decimal separator (either
// '.' or ',' is accepted when typing). The value-changed signal fires on every change,
// also when the program writes the value.
class ulvCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ulvCurrencyEdit(QWidget* parent = nullptr);

    double Value() const { return deger_; }
    void setValue(double deger);
    void setBackColor(const QColor& renk);

signals:
    void ValueChanged(double deger);

private:
    void yazildi(const QString& metin);
    double deger_ = 0;
};

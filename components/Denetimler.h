#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button named as the window names its controls. It does not become the default
// button on focus, so that Enter in the window's boxes does not press it by accident.
QPushButton* dugmeOlustur(QWidget* ebeveyn, const QString& yazi, const char* ad,
                          const QString& ipucu = QString());

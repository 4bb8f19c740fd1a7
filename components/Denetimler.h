#pragma once

#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

// A push button named as the window names its controls. It does not become the default
// button on focus, so that Enter in the window's boxes does not press it by accident.
QPushButton* dugmeOlustur(QWidget* ebeveyn, const QString& yazi, const char* ad,
                          const QString& ipucu = QString());

// A flat tool button with an icon (from the desktop theme, else the program's own) and the
// hint as its tooltip and accessible text; `secilebilir` makes it a switch.
QToolButton* ikonDugmesi(QWidget* ebeveyn, const char* ad, const QString& ipucu, const char* ikon,
                         bool secilebilir);

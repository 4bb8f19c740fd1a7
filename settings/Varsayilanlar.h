#pragma once

#include <QString>
#include <QtGlobal>

// The user's defaults: formatting of new text fields, a draw style, the display unit.
struct VarsayilanDegerler {
    QString FontName = QStringLiteral("Times New Roman TUR");
    qint16 FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    qint32 Alignment = 1;
    qint32 Renk = 0;
    qint16 DrawStyle = 0;
    qint16 DrawWidth = 1;
    qint16 Unit = 1; // 1 centimetres, 2 pixels
};

// The per-user settings store: application "ulvDinamikRapor_VAV", sections "Defaults" and
// "Options", string values. On this system it is the file
// ~/.config/ulvDinamikRapor_VAV.ini (XDG_CONFIG_HOME is honoured).

// Reads a key of a section, or the default when the key is absent.
QString ayarOku(const QString& bolum, const QString& anahtar, const QString& varsayilan);
void ayarYaz(const QString& bolum, const QString& anahtar, const QString& deger);

// Conversions of stored texts. A text that cannot be converted raises the type-mismatch
// error; a number outside the type's range raises the overflow error.
bool ayarMantiksal(const QString& metin);
qint16 ayarInt16(const QString& metin);
qint32 ayarInt32(const QString& metin);

// Loads Varsayilanlar from the store and sets VarsayilanKlasor.
void VarsayilanlariYukle();

#pragma once

#include <QSettings>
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
    // The canvas's grid step in each display unit, and whether it is shown and snapped to.
    double IzgaraCm = 0.25;
    double IzgaraPiksel = 10;
    bool IzgaraGoster = false;
    bool IzgarayaTuttur = false;

    // The grid step of the display unit, in its own unit.
    double izgaraAdimi() const { return Unit == 2 ? IzgaraPiksel : IzgaraCm; }
};

// The per-user settings store: application "ulvDinamikRapor_VAV", sections "Defaults" and
// "Options", string values. On this system it is the file
// ~/.config/ulvDinamikRapor_VAV.ini (XDG_CONFIG_HOME is honoured).

// Reads a key of a section, or the default when the key is absent.
QString ayarOku(const QString& bolum, const QString& anahtar, const QString& varsayilan);

// Writes values to the settings store, then stores them all and checks that they got
// there: a store that cannot be written (a read-only folder) is not lost silently.
class AyarYazici {
public:
    AyarYazici();
    void yaz(const QString& bolum, const QString& anahtar, const QString& deger);
    // False when the values could not be stored.
    bool bitir();
    // The store's file, for the user.
    QString dosya() const { return ayarlar_.fileName(); }

private:
    QSettings ayarlar_;
};

// One value; a store that cannot be written raises the file-access error.
void ayarYaz(const QString& bolum, const QString& anahtar, const QString& deger);

// Conversions of stored texts. A text that cannot be converted raises the type-mismatch
// error; a number outside the type's range raises the overflow error.
bool ayarMantiksal(const QString& metin);
qint16 ayarInt16(const QString& metin);
qint32 ayarInt32(const QString& metin);
// A grid step as typed or stored (either decimal separator); 0 when it is not a positive
// number up to 1000.
double izgaraAdimiMetni(const QString& metin);

// Loads Varsayilanlar from the store and sets VarsayilanKlasor.
void VarsayilanlariYukle();

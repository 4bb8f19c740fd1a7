#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Templates in the database, on the shared connection VTBaglanti.

// The next free user code: one above the highest code over 300, or 301. Errors are raised.
qint32 yeniRaporKodu();

// Loads the template with the code into a fresh document and makes it AktifRapor. On
// failure the notice "Bu geçerli bir rapor dosyası değil." is shown and the open document
// stays.
bool VeritabanindanYukle(qint32 kod);

// Saves AktifRapor under the code with the given name, after the name check. A row that
// changed or went since the document was loaded is never replaced without the user's
// word, and only while it is still this template. `yeniKod` is a code just taken for a
// new template: when another designer stored a template under it meanwhile, the next free
// code is taken instead, so that nobody's template is overwritten. True when saved.
bool VeritabaninaKaydet(qint32 kod, const QString& ad, bool yeniKod = false);

// A row's last change for the user, in local time ("bilinmiyor" when the row has none);
// the list shows it without the seconds.
QString degismeMetni(const QDateTime& zaman, bool saniyeli = true);

// The Turkish capital of one character.
QChar BuyukHarf(QChar c);

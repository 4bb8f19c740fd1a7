#pragma once

#include <QString>
#include <exception>

// The shared error report: a plain message box naming where the error happened and the
// error's number and description.
void HataGoster(const QString& yer, int numara, const QString& aciklama);
void HataGoster(const QString& yer, const std::exception& hata);

// The report's text: "Hatanın oluştuğu yer : <yer>" CR "Hata : <n> -> <açıklama>".
QString hataRaporuMetni(const QString& yer, int numara, const QString& aciklama);

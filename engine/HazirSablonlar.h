#pragma once

#include <QSqlDatabase>
#include <QtGlobal>
#include <memory>

class Rapor;

// The ready-made templates delivered with the program: 1 "Haciz Talebi" and
// 2 "Dosya Kapama Talebi". Null for any other code.
std::unique_ptr<Rapor> hazirSablon(qint32 kod);

// Puts the ready-made templates into a template database that has none of them yet.
void hazirSablonlariEkle(QSqlDatabase db);

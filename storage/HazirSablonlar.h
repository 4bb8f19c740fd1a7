#pragma once

#include <QSqlDatabase>

// Puts the ready-made templates delivered with the program (codes 1 and 2) into a
// template database that has none of them yet.
void hazirSablonlariEkle(QSqlDatabase db);

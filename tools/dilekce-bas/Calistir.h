#pragma once

#include "tools/dilekce-bas/Secenekler.h"

#include <QTextStream>

// Exit statuses of the tool.
namespace Cikis {
constexpr int Basarili = 0;
constexpr int Uyari = 1; // the check found warnings only
constexpr int Hata = 2;
constexpr int Kesildi = 130;
} // namespace Cikis

// Asks the run to stop after the record it is on (from a signal handler).
void kesintiIste();

// Runs what the options ask: petitions to the output, or the check as a report on `cikti`.
// Messages and progress go to standard error. Returns the exit status.
int calistir(const Secenekler& secenekler, QTextStream& cikti);

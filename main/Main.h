#pragma once

#include <QString>
#include <QStringList>

// The start-up routine: builds the global state, opens the connection, shows the main
// window and opens the file named on the command line. Returns true when the program
// runs on, false when start-up ended it (the reason has been shown to the user).
// `argumanlar` are the command-line arguments after the program name.
bool Main(const QStringList& argumanlar);

// The command line as one text (the arguments joined with blanks) with one leading and
// one trailing double quote removed; nothing else is trimmed or split.
QString komutSatiriYolu(const QStringList& argumanlar);

// Reads the configuration record, unscrambles it and opens the shared connection. A
// missing file shows the notice and returns false (the program ends); other failures
// raise errors. With neither "windir" nor a machine record, the user's own record and
// SQLite database are used, made on the first start.
bool BaglantiAyarla();

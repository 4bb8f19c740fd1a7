#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

// A progress line on standard error while records are done: how many, how fast and,
// when the share of the data read is known, a bar and the time left. It is drawn only on
// a terminal and at most ten times a second; elsewhere it says nothing.
class Ilerleme {
public:
    explicit Ilerleme(std::FILE* cikis = stderr);
    // A record is done; `oran` is the share of the data read (negative when unknown).
    void kayit(double oran);
    // So many records are done.
    void kayitlar(qint64 sayi, double oran);
    // Clears the line (when one was drawn).
    void bitir();

    // The line for a state, as it is drawn (without the return at its start).
    static QString satir(qint64 kayit, double oran, double saniye);

private:
    std::FILE* cikis_;
    bool uclbirim_;
    QElapsedTimer sure_;
    qint64 sonCizim_ = -1000;
    qint64 kayit_ = 0;
    bool cizildi_ = false;
};

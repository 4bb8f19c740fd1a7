#pragma once

#include <QObject>
#include <QRect>

class Saha;
class Sayfa;

// What a document tells its observers (the canvas, the tool bar, open dialogs) after it
// changed, so that they bring themselves in line. Rectangles are in page pixels.
class RaporOlaylari : public QObject {
    Q_OBJECT
signals:
    // A field's values changed; `eskiKutu` is where it stood before.
    void sahaDegisti(Saha* saha, QRect eskiKutu);
    // A field was added to or removed from a page; `kutu` is where it stands (stood).
    void sahaEklendiCikarildi(Sayfa* sayfa, QRect kutu);
    // Pages were added, removed, renumbered or resized, or a page's underlay changed.
    void sayfalarDegisti();
    // The active page or the active field changed.
    void aktifSayfaDegisti(Sayfa* sayfa);
    void aktifSahaDegisti(Saha* eski, Saha* yeni);
    // The selection changed (after aktifSahaDegisti when the active field changed too).
    void secimDegisti();
    void parametrelerDegisti();
    // A combined step (several changes as one) was completed or given up: observers that
    // gathered its changes bring themselves in line once.
    void birlesikBitti();
    void adDegisti();
};

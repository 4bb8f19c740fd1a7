#pragma once

#include <QRect>
#include <QWidget>

// A ruler along the canvas's top (horizontal) or left edge, in the display unit, counted
// from the page's corner: it marks the pointer's place and the selection's extent.
class Cetvel : public QWidget {
    Q_OBJECT
public:
    Cetvel(Qt::Orientation yon, QWidget* parent);

    // Where the page's corner is in the ruler's own pixels, the zoom, and the unit
    // (1 centimetres, 2 pixels).
    void setYer(int sifir, float zoom, int birim);
    // The pointer's place on the page (page pixels), -1 for none.
    void setImlec(int sayfaPikseli);
    // The selection's extent along the ruler (page pixels); a null box for none.
    void setSecim(const QRect& kutu);

    QSize sizeHint() const override;

    // The length in page pixels of one unit (a centimetre or a pixel).
    static double birimPikseli(int birim, Qt::Orientation yon);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int ekranda(double sayfaPikseli) const;

    Qt::Orientation yon_;
    int sifir_ = 0;
    float zoom_ = 1;
    int birim_ = 1;
    int imlec_ = -1;
    int secimBas_ = 0, secimSon_ = -1;
};

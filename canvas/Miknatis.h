#pragma once

#include <QList>
#include <QRect>
#include <initializer_list>
#include <optional>

// Snapping while the mouse moves, resizes or draws fields: a coordinate is pulled onto
// another field's edge or centre when one is within a few pixels (with a guide line to
// show it), else onto the nearest grid line. Page pixels throughout.
class Miknatis {
public:
    // A guide: a vertical line at x (dikey) or a horizontal one at y.
    struct Kilavuz {
        bool dikey = true;
        int konum = 0;
        bool operator==(const Kilavuz&) const = default;
    };
    struct Sonuc {
        int fark = 0; // what to add to the coordinates
        std::optional<Kilavuz> kilavuz;
    };

    // No grid when the step is 0; the other fields' boxes have both corners inclusive.
    Miknatis(double izgaraAdimi, int esik, const QList<QRect>& digerleri);

    // The shift that brings the best of the given coordinates (a box's edges and centre)
    // onto a target; 0 when nothing is near.
    Sonuc yatay(std::initializer_list<int> xler) const { return enIyi(true, xler); }
    Sonuc dikey(std::initializer_list<int> yler) const { return enIyi(false, yler); }

    // The grid line nearest to a coordinate.
    static int izgaraya(double adim, int v);

private:
    Sonuc enIyi(bool yatay, std::initializer_list<int> degerler) const;

    double adim_;
    int esik_;
    QList<int> xler_, yler_; // the other fields' edges and centres
};

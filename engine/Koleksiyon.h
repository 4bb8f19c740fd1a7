#pragma once

#include "engine/RunTimeError.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// An ordered, 1-based collection that owns its items; an item may also be reached by a
// key. Keys compare without regard to letter case, as the program's name checks do.
// Errors: a position out of range, a missing key, or a key already present.
template <class T> class Koleksiyon {
    struct Kayit {
        std::unique_ptr<T> oge;
        QString anahtar;
    };

public:
    Koleksiyon() = default;
    Koleksiyon(const Koleksiyon&) = delete;
    Koleksiyon& operator=(const Koleksiyon&) = delete;
    virtual ~Koleksiyon() = default;

    int Count() const { return static_cast<int>(kayitlar_.size()); }

    T& Item(int index) const {
        aralikKontrol(index);
        return *kayitlar_[static_cast<size_t>(index - 1)].oge;
    }

    T& Item(const QString& anahtar) const {
        auto it = anahtarlar_.constFind(anahtarBicimi(anahtar));
        if (anahtar.isEmpty() || it == anahtarlar_.constEnd())
            hataVer(HataNo::GecersizCagri, QStringLiteral("\"%1\" bulunamadı").arg(anahtar));
        return **it;
    }

    bool Contains(const QString& anahtar) const {
        return !anahtar.isEmpty() && anahtarlar_.contains(anahtarBicimi(anahtar));
    }

    // The key an item was added under (empty when it has none).
    QString KeyOf(int index) const {
        aralikKontrol(index);
        return kayitlar_[static_cast<size_t>(index - 1)].anahtar;
    }

    void Reserve(int n) { kayitlar_.reserve(static_cast<size_t>(n)); }

    // Iteration in order, for range-for loops.
    class const_iterator {
    public:
        using Ic = typename std::vector<Kayit>::const_iterator;
        explicit const_iterator(Ic it) : it_(it) {}
        T& operator*() const { return *it_->oge; }
        T* operator->() const { return it_->oge.get(); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return it_ != o.it_; }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

    private:
        Ic it_;
    };
    const_iterator begin() const { return const_iterator(kayitlar_.begin()); }
    const_iterator end() const { return const_iterator(kayitlar_.end()); }

protected:
    // Appends an item; an empty key adds it without a key.
    T& ekle(std::unique_ptr<T> oge, const QString& anahtar) {
        const QString k = anahtarBicimi(anahtar);
        if (!anahtar.isEmpty() && anahtarlar_.contains(k))
            hataVer(HataNo::AnahtarVar, QStringLiteral("\"%1\"").arg(anahtar));
        T* p = oge.get();
        kayitlar_.push_back(Kayit{std::move(oge), anahtar});
        if (!anahtar.isEmpty())
            anahtarlar_.insert(k, p);
        return *p;
    }

    // Removes the item at a 1-based position and hands it back to the caller.
    std::unique_ptr<T> cikar(int index) {
        aralikKontrol(index);
        auto it = kayitlar_.begin() + (index - 1);
        if (!it->anahtar.isEmpty())
            anahtarlar_.remove(anahtarBicimi(it->anahtar));
        std::unique_ptr<T> oge = std::move(it->oge);
        kayitlar_.erase(it);
        return oge;
    }

    int konum(const QString& anahtar) const {
        T* p = &Item(anahtar);
        for (size_t i = 0; i < kayitlar_.size(); ++i)
            if (kayitlar_[i].oge.get() == p)
                return static_cast<int>(i) + 1;
        return 0; // not reached: Item raised the error already
    }

    void temizle() {
        kayitlar_.clear();
        anahtarlar_.clear();
    }

private:
    static QString anahtarBicimi(const QString& anahtar) { return anahtar.toUpper(); }

    void aralikKontrol(int index) const {
        if (index < 1 || index > Count())
            hataVer(HataNo::AralikDisi);
    }

    std::vector<Kayit> kayitlar_;
    QHash<QString, T*> anahtarlar_;
};

// The seeded choices of the property tests over generated vouchers.
#pragma once
#include <QString>
#include <random>
#include <vector>

struct Generador {
    std::mt19937 rng;
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    template <class T>
    const T& Uno(const std::vector<T>& v) {
        return v[static_cast<size_t>(Entre(0, static_cast<int>(v.size()) - 1))];
    }
    // A decimal text of up to `maximo` before the comma and `decimales` after, never zero.
    QString Decimal(int maximo, int decimales) {
        const int escala = decimales == 0 ? 1 : (decimales == 1 ? 10 : (decimales == 2 ? 100 : (decimales == 3 ? 1000 : 10000)));
        const int n = Entre(1, maximo * escala);
        QString t = QString::number(n / escala);
        if (decimales > 0) t += "," + QString::number(n % escala).rightJustified(decimales, '0');
        return t;
    }
};

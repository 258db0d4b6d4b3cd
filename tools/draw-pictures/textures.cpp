#include "textures.h"

#include <QRandomGenerator>
#include <QtMath>
#include <cmath>
#include <vector>

namespace {

// Value noise on a lattice that wraps around, so a picture built from it
// tiles without seams. Coordinates are fractions of the picture: (u, v) in
// [0, 1) covers the lattice once.
class PeriodicNoise
{
public:
    PeriodicNoise(int cellsX, int cellsY, quint32 seed)
        : m_cellsX(cellsX), m_cellsY(cellsY), m_values(size_t(cellsX) * size_t(cellsY))
    {
        QRandomGenerator random(seed);
        for (double &value : m_values)
            value = random.generateDouble() * 2.0 - 1.0;
    }

    double at(double u, double v) const
    {
        const double x = u * m_cellsX;
        const double y = v * m_cellsY;
        const double x0 = std::floor(x);
        const double y0 = std::floor(y);
        const double fx = smooth(x - x0);
        const double fy = smooth(y - y0);
        const int i0 = wrap(int(x0), m_cellsX);
        const int j0 = wrap(int(y0), m_cellsY);
        const int i1 = (i0 + 1) % m_cellsX;
        const int j1 = (j0 + 1) % m_cellsY;
        const double top = mix(value(i0, j0), value(i1, j0), fx);
        const double bottom = mix(value(i0, j1), value(i1, j1), fx);
        return mix(top, bottom, fy);
    }

private:
    static double smooth(double t) { return t * t * (3.0 - 2.0 * t); }
    static double mix(double a, double b, double t) { return a + (b - a) * t; }
    static int wrap(int i, int n) { return ((i % n) + n) % n; }
    double value(int i, int j) const { return m_values[size_t(j) * size_t(m_cellsX) + size_t(i)]; }

    int m_cellsX;
    int m_cellsY;
    std::vector<double> m_values;
};

// Several octaves of periodic noise, each twice as fine and half as strong.
class FractalNoise
{
public:
    FractalNoise(int cellsX, int cellsY, int octaves, quint32 seed)
    {
        for (int octave = 0; octave < octaves; ++octave)
            m_layers.emplace_back(cellsX << octave, cellsY << octave, seed + quint32(octave));
    }

    double at(double u, double v) const
    {
        double sum = 0.0;
        double weight = 1.0;
        double total = 0.0;
        for (const PeriodicNoise &layer : m_layers) {
            sum += weight * layer.at(u, v);
            total += weight;
            weight *= 0.5;
        }
        return sum / total;
    }

private:
    std::vector<PeriodicNoise> m_layers;
};

QRgb blend(const QColor &a, const QColor &b, double t)
{
    t = qBound(0.0, t, 1.0);
    return qRgb(int(a.red() + (b.red() - a.red()) * t + 0.5),
                int(a.green() + (b.green() - a.green()) * t + 0.5),
                int(a.blue() + (b.blue() - a.blue()) * t + 0.5));
}

template <typename Shade>
QImage paintTexture(int scale, Shade shade)
{
    const int width = kTextureWidth * scale;
    const int height = kTextureHeight * scale;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = shade(double(x) / width, double(y) / height);
    }
    return image;
}

} // namespace

QImage drawWoodenTexture(int scale)
{
    // Growth rings run along the tile, bent gently as a whole; long thin
    // fibres and a little grain give the surface. Mid-to-dark browns keep
    // bold yellow text readable on it.
    const FractalNoise warp(2, 1, 3, 11);
    const PeriodicNoise coarseFibres(3, 70, 23);
    const PeriodicNoise fineFibres(5, 200, 29);
    const PeriodicNoise grain(150, 100, 37);
    const QColor light(152, 98, 54);
    const QColor dark(86, 48, 22);
    constexpr int kRings = 9;
    return paintTexture(scale, [&](double u, double v) {
        const double bend = warp.at(u, v);
        const double t = v * kRings + 1.1 * bend;
        const double ring = std::pow(0.5 + 0.5 * std::cos(2.0 * M_PI * t), 4.0);
        const double fibre = 0.6 * coarseFibres.at(u, v + 0.02 * bend) + 0.4 * fineFibres.at(u, v);
        const double tone = 0.32 + 0.38 * ring + 0.25 * fibre + 0.05 * grain.at(u, v);
        return blend(light, dark, tone);
    });
}

QImage drawMarbleTexture(int scale)
{
    // A light stone with soft, flowing veins. The veins follow the zero lines
    // of a sine running a whole number of periods across the tile, bent by
    // turbulence, and fade in and out along their length; a second, fainter
    // set crosses them.
    const FractalNoise turbulence(2, 2, 3, 101);
    const FractalNoise strength(3, 2, 2, 171);
    const FractalNoise crossTurbulence(3, 2, 3, 151);
    const FractalNoise cloud(4, 3, 4, 131);
    const QColor stone(244, 244, 240);
    const QColor shadow(218, 219, 216);
    const QColor vein(140, 146, 152);
    return paintTexture(scale, [&](double u, double v) {
        const double main = std::sin(2.0 * M_PI * (u + v) + 2.6 * turbulence.at(u, v));
        const double cross = std::sin(2.0 * M_PI * (2.0 * u - v) + 2.2 * crossTurbulence.at(u, v));
        const double halo = std::pow(1.0 - std::fabs(main), 5.0);
        const double core = std::pow(1.0 - std::fabs(main), 30.0);
        const double faint = std::pow(1.0 - std::fabs(cross), 16.0);
        const double fade = qBound(0.15, 0.65 + 1.5 * strength.at(u, v), 1.0);
        const QColor base = QColor(blend(stone, shadow, 0.5 + 0.9 * cloud.at(u, v)));
        return blend(base, vein, fade * (0.22 * halo + 0.32 * core) + 0.16 * faint);
    });
}

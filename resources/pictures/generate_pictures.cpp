// Paints the sample photos of the home screen's tool previews and the onboarding pages: landscapes made of gradients,
// fractal noise ridges, a sun and its reflection, so they read as photos at thumbnail size.
// Build and run with generate.sh; the outputs are committed next to this file.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// Turns a lattice point and a seed into a repeatable value from 0 to 1, both ends included. There
// is no state, so the pictures' noise is the same on each run. The arithmetic is unsigned on
// purpose: overflow wraps and negative coordinates convert without undefined behaviour.
double hash(int x, int y, int seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 24 bits, which a double holds exactly, and scales them by their largest value.
    return double((h ^ (h >> 16)) & 0xFFFFFF) / double(0xFFFFFF);
}

// Eases t between 0 and 1 with zero slope at both ends, so neighbouring noise cells join without a
// visible crease. For example, 0.25 becomes 0.15625 and 0.5 stays 0.5.
double smooth(double t) { return t * t * (3 - 2 * t); }

// Blends the hashes of the four surrounding lattice points, first along x, then along y. At whole
// coordinates the result is exactly that point's hash.
double valueNoise(double x, double y, int seed)
{
    // floor, not a plain cast, keeps the fractions below within 0 to 1 for negative coordinates
    // too.
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double tx = smooth(x - xi), ty = smooth(y - yi);
    const double a = hash(xi, yi, seed), b = hash(xi + 1, yi, seed);
    const double c = hash(xi, yi + 1, seed), d = hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Adds layers of noise, each about twice as fine and half as strong as the one before. Five
// octaves can reach at most 0.5 + 0.25 + 0.125 + 0.0625 + 0.03125 = 0.96875, with a middle near
// 0.48, which is why callers subtract 0.5 to get a swing in both directions.
double fbm(double x, double y, int seed, int octaves = 5)
{
    double sum = 0, amplitude = 0.5, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has its own seed, so the layers do not repeat one another's pattern.
        sum += amplitude * valueNoise(x * frequency, y * frequency, seed + i * 17);
        amplitude *= 0.5;
        frequency *= 2.03;
    }
    return sum;
}

// Clamps t, so callers may pass sums that leave the range 0 to 1. Alpha is not carried over: the
// result is opaque.
QColor mix(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Stops run from 0 at the top edge of rect to 1 at its bottom edge. Translucent colours blend with
// what is already painted, which the mist in dawnValley relies on.
void verticalGradient(QPainter &p, const QRectF &rect, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    for (const auto &[at, color] : stops)
        g.setColorAt(at, color);
    p.fillRect(rect, g);
}

// A mountain or hill ridge: fractal noise along the width, filled down to the bottom.
void ridge(QPainter &p, int width, int height, double base, double amplitude, double scale, int seed, const QColor &top,
           const QColor &bottom)
{
    // Noise only lifts the crest above base, by at most about 0.97 of amplitude: base 190 with
    // amplitude 140 keeps it between rows 54 and 190. The height parameter is where the fill ends,
    // often the horizon and not the image's bottom.
    QPainterPath path;
    path.moveTo(0, height);
    for (int x = 0; x <= width; x += 2) {
        // Moves along one fixed row of the noise, so scale is the width in pixels of its broadest
        // bumps: a smaller scale gives a more jagged ridge.
        const double n = fbm(x / scale, 0.5, seed);
        path.lineTo(x, base - amplitude * n);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    // The gradient starts at the highest row the crest could reach, so tall peaks show more of the
    // top colour than low ones.
    QLinearGradient g(0, base - amplitude, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
}

// Paints the wide halo first and the solid disc over it. The painter is left without a pen and
// with the core colour as its brush, so later draw calls have to set their own.
void sun(QPainter &p, QPointF centre, double radius, const QColor &core, const QColor &glow)
{
    QRadialGradient halo(centre, radius * 5);
    // Same red, green and blue as the glow, so the halo fades in opacity only.
    QColor transparent = glow;
    transparent.setAlphaF(0);
    halo.setColorAt(0, glow);
    halo.setColorAt(1, transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius * 5, radius * 5);
    p.setBrush(core);
    p.drawEllipse(centre, radius, radius);
}

// Soft clouds: thresholded noise blended over the sky.
void clouds(QImage &image, double horizon, int seed, double cover, const QColor &tint)
{
    // Changes only rows above horizon, which callers often set higher than the real one to keep
    // the lower sky clear.
    for (int y = 0; y < int(horizon); ++y) {
        // The cast needs 32-bit pixels, as canvas() creates them.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Noise cells are 90 pixels wide but 34 high, which stretches the clouds sideways.
            const double n = fbm(x / 90.0, y / 34.0, seed);
            // Noise below 1 - cover leaves the sky untouched. With cover 0.35 the threshold is
            // 0.65, so noise of 0.75 gives 0.1 * 3 = 0.3 of tint at the top row, falling towards
            // half of that at horizon.
            const double a = std::clamp((n - (1 - cover)) * 3.0, 0.0, 0.85) * (1 - y / horizon * 0.5);
            line[x] = mix(QColor(line[x]), tint, a).rgb();
        }
    }
}

// Water: the sky's colours mirrored, darkened and rippled.
void water(QImage &image, int horizon, const QColor &deep, double ripple, int seed)
{
    // Reads only rows above the horizon and writes only those from it down, so one row's result
    // never feeds another. Whatever should be reflected has to be painted before this call; what
    // is painted later gets no reflection.
    for (int y = horizon; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // 0 at the horizon, just under 1 in the bottom row.
        const double depth = double(y - horizon) / (image.height() - horizon);
        for (int x = 0; x < image.width(); ++x) {
            // The ripple grows almost sevenfold towards the viewer. With ripple 10 and noise 0.7
            // the offset is 2 rows at the horizon and nearly 14 at the bottom.
            const int offset = int(ripple * (fbm(x / 40.0, y / 3.0, seed) - 0.5) * (1 + depth * 6));
            // The clamp is needed even without ripple: the row at the horizon would mirror onto
            // itself, and is moved to the last sky row instead.
            const int mirrorY = std::clamp(2 * horizon - y + offset, 0, horizon - 1);
            const QColor reflected(reinterpret_cast<const QRgb *>(image.constScanLine(mirrorY))[x]);
            // The deep colour's share rises from 35% at the horizon to almost 80% at the bottom.
            line[x] = mix(reflected, deep, 0.35 + depth * 0.45).rgb();
        }
    }
}

// A light film grain, as a camera sensor would add.
void grain(QImage &image, int seed, double strength)
{
    // Called last on a picture, so the reflection is made from clean colours and the grain itself
    // is not mirrored.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One offset serves the three channels, so brightness changes and hue hardly does.
            // Strength 10 gives offsets from -5 to 5.
            const int d = int((hash(x, y, seed) - 0.5) * strength);
            const QColor c(line[x]);
            // Without the clamp qRgb would keep only the low 8 bits, and a red of 258 would turn
            // into 2.
            line[x] = qRgb(std::clamp(c.red() + d, 0, 255), std::clamp(c.green() + d, 0, 255),
                           std::clamp(c.blue() + d, 0, 255));
        }
    }
}

// A new QImage holds uninitialised memory, hence the fill. The pixel passes cast its rows to QRgb,
// so the format has to stay 32-bit.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Sunset over the sea with distant headlands.
QImage sunsetSea()
{
    const int w = 360, h = 360, horizon = 215;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(
            p, QRectF(0, 0, w, horizon),
            {{0, QColor("#2b2d6e")}, {0.45, QColor("#b44f7a")}, {0.8, QColor("#f39a5b")}, {1, QColor("#ffd38a")}});
        sun(p, QPointF(230, horizon - 26), 20, QColor("#fff4d6"), QColor(255, 190, 120, 150));
    }
    // Clouds end at row 150, above the sun's disc, whose top is at row 169.
    clouds(image, horizon * 0.7, 11, 0.35, QColor("#f7b0a0"));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The headlands come before the water so that they are mirrored. Their fill ends one row
        // below the horizon, leaving no strip of sky at the waterline; the water then paints over
        // that row.
        ridge(p, w, horizon + 1, horizon + 1, 38, 160, 5, QColor("#3b2447"), QColor("#26183a"));
    }
    water(image, horizon, QColor("#1d2450"), 10, 3);
    grain(image, 7, 10);
    return image;
}

// Layered alpine ridges fading into haze above a still lake.
QImage alpineLake()
{
    const int w = 360, h = 360, horizon = 250;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(p, QRectF(0, 0, w, horizon),
                         {{0, QColor("#5b8fd1")}, {0.7, QColor("#bcd6ee")}, {1, QColor("#e8f0f4")}});
    }
    // Clouds go on before the ridges, so the peaks stand in front of them.
    clouds(image, horizon * 0.6, 23, 0.3, QColor("#ffffff"));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Ridges are painted from back to front, each covering the foot of the one behind. Nearer
        // ones have a lower base, less amplitude and a smaller scale.
        ridge(p, w, horizon, 190, 140, 120, 31, QColor("#f4f7fa"), QColor("#8ea6bf"));
        ridge(p, w, horizon, 215, 90, 90, 47, QColor("#6f8aa6"), QColor("#4c6580"));
        ridge(p, w, horizon, 240, 50, 60, 59, QColor("#2f4a3b"), QColor("#1f3328"));
    }
    water(image, horizon, QColor("#24415a"), 4, 13);
    grain(image, 9, 8);
    return image;
}

// Rolling green hills under a summer sky.
QImage summerHills()
{
    const int w = 360, h = 360;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(p, QRectF(0, 0, w, h),
                         {{0, QColor("#3f7fd6")}, {0.6, QColor("#a9d2f2")}, {1, QColor("#d9ecf7")}});
        sun(p, QPointF(70, 70), 16, QColor("#fffbe8"), QColor(255, 250, 220, 110));
    }
    // Reaches down to row 200, past the sun at row 70, so clouds can drift across it.
    clouds(image, 200, 41, 0.4, QColor("#ffffff"));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // There is no water here, so the hills are filled down to the image's bottom.
        ridge(p, w, h, 230, 70, 150, 61, QColor("#7fae5a"), QColor("#4f7f3a"));
        ridge(p, w, h, 275, 60, 110, 67, QColor("#5f9a3e"), QColor("#3c6d2a"));
        ridge(p, w, h, 320, 50, 80, 71, QColor("#4c8a32"), QColor("#2d5a20"));
        for (int i = 0; i < 7; ++i) {
            // Trees stand 48 pixels apart with up to 20 of fixed jitter, so x stays between 30 and
            // 338, inside the picture.
            const double x = 30 + i * 48 + hash(i, 1, 5) * 20;
            const double y = 268 + hash(i, 2, 5) * 40;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor("#2a4d1f"));
            // The crown reaches from y - 25 to y + 1 and the trunk starts at y - 2, so the two
            // overlap without a gap.
            p.drawEllipse(QPointF(x, y - 12), 9, 13);
            p.fillRect(QRectF(x - 1.5, y - 2, 3, 8), QColor("#3b2a1a"));
        }
    }
    grain(image, 4, 8);
    return image;
}

// A turquoise bay with a sandy beach and rocks, seen from above the shore.
QImage bay()
{
    const int w = 360, h = 360, horizon = 120;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(p, QRectF(0, 0, w, horizon), {{0, QColor("#4d9be0")}, {1, QColor("#cfe8f6")}});
        // The sea is a gradient of its own and not a reflection from water(); the pixel loop below
        // adds foam and sand to it.
        verticalGradient(p, QRectF(0, horizon, w, h - horizon),
                         {{0, QColor("#1f7fa6")}, {0.5, QColor("#2fb3b5")}, {1, QColor("#8fe0cf")}});
    }
    clouds(image, horizon, 77, 0.35, QColor("#ffffff"));
    for (int y = horizon; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The shoreline's row for this column: it slopes from about 205 at the left edge to
            // 295 at the right, and noise shifts it by up to 25 rows.
            const double shore = 250 + 50 * (fbm(x / 120.0, 1.5, 83) - 0.5) + (x - 180) * 0.25;
            // A bell curve around the shoreline: 0.8 on it, about 0.29 three rows away. It is used
            // on the sea side only.
            const double foam = std::exp(-std::pow((y - shore) / 3.0, 2)) * 0.8;
            QColor c(line[x]);
            // Below the shoreline the pixel is replaced by sand; above it foam and small wave
            // crests whiten the sea. Their sum can slightly pass 1, which mix() clamps.
            if (y > shore)
                c = mix(QColor("#ead7ad"), QColor("#d9bf8c"), fbm(x / 20.0, y / 20.0, 85));
            else
                c = mix(c, QColor("#ffffff"), foam + 0.15 * std::max(0.0, fbm(x / 30.0, y / 4.0, 87) - 0.55) * 4);
            line[x] = c.rgb();
        }
    }
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn after the pixel loop, with its foot one row into the sea so that no gap shows at
        // the horizon.
        ridge(p, w, horizon + 1, horizon + 1, 45, 140, 91, QColor("#4c6a4a"), QColor("#2f4a34"));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            // A different second argument to hash gives each rock separate fixed values for
            // colour, position and size.
            p.setBrush(mix(QColor("#5a5550"), QColor("#8a8078"), hash(i, 9, 2)));
            p.drawEllipse(QPointF(40 + i * 70 + hash(i, 3, 3) * 30, 215 + hash(i, 4, 3) * 30), 14 + hash(i, 5, 3) * 10,
                          7 + hash(i, 6, 3) * 5);
        }
    }
    grain(image, 5, 8);
    return image;
}

// Desert dunes at dusk, in portrait: the picture the square tool keeps uncropped.
QImage dunes()
{
    const int w = 270, h = 360;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The last two stops share a colour, so the sky is even from about row 223 down, where the
        // dunes take over.
        verticalGradient(
            p, QRectF(0, 0, w, h),
            {{0, QColor("#3a3f7a")}, {0.45, QColor("#e07a5f")}, {0.62, QColor("#f2b880")}, {1, QColor("#f2b880")}});
        sun(p, QPointF(180, 190), 18, QColor("#fff1cf"), QColor(255, 200, 140, 140));
        // The far dune's crest can rise to about row 187 while the sun spans rows 172 to 208, so
        // it may cover part of the disc. The sun therefore has to be painted first.
        ridge(p, w, h, 235, 50, 140, 101, QColor("#c96f4a"), QColor("#9b4f35"));
        ridge(p, w, h, 285, 60, 100, 107, QColor("#e0925e"), QColor("#b0643c"));
        ridge(p, w, h, 340, 60, 80, 113, QColor("#f0a868"), QColor("#c77a45"));
    }
    grain(image, 6, 9);
    return image;
}

// A lighthouse on a rocky point under a clear evening sky: the ShotCard sample.
QImage lighthouse()
{
    const int w = 360, h = 360, horizon = 240;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(p, QRectF(0, 0, w, horizon),
                         {{0, QColor("#1f3b73")}, {0.6, QColor("#6b8fc4")}, {1, QColor("#f0c9a0")}});
    }
    clouds(image, horizon * 0.8, 131, 0.3, QColor("#f3d6c8"));
    // Called before the rock and tower are painted, so the water mirrors only the sky and clouds.
    water(image, horizon, QColor("#183055"), 6, 137);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath rock;
        rock.moveTo(150, h);
        // The rock rises to the right, by up to 25 rows from the slope and about 39 from the
        // noise. The step of 3 lands exactly on the right edge.
        for (int x = 150; x <= w; x += 3)
            rock.lineTo(x, 250 - 40 * fbm(x / 50.0, 2.0, 139) - (x - 150) * 0.12);
        rock.lineTo(w, h);
        rock.closeSubpath();
        p.fillPath(rock, QColor("#2a2a33"));
        // The tower: white with a red band, lamp room and a beam of light.
        QPainterPath tower;
        // The tower narrows from 36 pixels at row 225 to 20 at row 120.
        tower.moveTo(248, 225);
        tower.lineTo(256, 120);
        tower.lineTo(276, 120);
        tower.lineTo(284, 225);
        tower.closeSubpath();
        p.fillPath(tower, QColor("#f4f1ea"));
        // 28 pixels is close to the tower's width at these rows, which goes from about 27 to 29.
        p.fillRect(QRectF(252, 165, 28, 14), QColor("#c0392b"));
        p.fillRect(QRectF(254, 104, 24, 16), QColor("#fff2b0"));
        p.fillRect(QRectF(250, 100, 32, 5), QColor("#2b2b2b"));
        // The light fades to nothing 90 pixels to either side, while the ellipse below cuts it at
        // 30 pixels up and down, giving a flat beam.
        QRadialGradient beam(QPointF(266, 112), 90);
        beam.setColorAt(0, QColor(255, 240, 180, 170));
        beam.setColorAt(1, QColor(255, 240, 180, 0));
        p.setBrush(beam);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(266, 112), 90, 30);
    }
    grain(image, 8, 9);
    return image;
}

// Onboarding, welcome page: a tall view of peaks at first light above a misty valley and a lake.
QImage dawnValley()
{
    const int w = 600, h = 800, horizon = 560;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(
            p, QRectF(0, 0, w, horizon),
            {{0, QColor("#24305e")}, {0.4, QColor("#7a6fa8")}, {0.75, QColor("#f0a27a")}, {1, QColor("#ffd9a8")}});
        sun(p, QPointF(410, horizon - 150), 22, QColor("#fff6de"), QColor(255, 210, 160, 120));
    }
    clouds(image, horizon * 0.55, 211, 0.32, QColor("#f6c3b0"));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The farthest ridge may rise in front of the sun, which is already painted at row 410.
        ridge(p, w, horizon, 430, 260, 170, 223, QColor("#b9a6c9"), QColor("#8b7aa6"));
        ridge(p, w, horizon, 490, 170, 120, 229, QColor("#6d5f8f"), QColor("#4e4470"));
        ridge(p, w, horizon, 545, 90, 80, 233, QColor("#33405f"), QColor("#26304a"));
        // Mist lying in the valley.
        verticalGradient(p, QRectF(0, horizon - 60, w, 60),
                         {{0, QColor(255, 228, 210, 0)}, {1, QColor(255, 228, 210, 120)}});
    }
    // Follows the ridges and the mist, so both appear in the reflection.
    water(image, horizon, QColor("#1f2748"), 6, 239);
    grain(image, 12, 8);
    return image;
}

// Onboarding, panorama page: a wide coast of cliffs and coves at sunset, three slides wide.
QImage coastPanorama()
{
    const int w = 1200, h = 400, horizon = 250;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(
            p, QRectF(0, 0, w, horizon),
            {{0, QColor("#3c4a8c")}, {0.5, QColor("#c8688a")}, {0.85, QColor("#f5a25d")}, {1, QColor("#ffe0a0")}});
        sun(p, QPointF(640, horizon - 18), 18, QColor("#fff3d2"), QColor(255, 196, 130, 150));
    }
    clouds(image, horizon * 0.75, 251, 0.33, QColor("#f7b8a6"));
    // The land is painted after this, since it reaches down over the sea; it has no reflection.
    water(image, horizon, QColor("#20295a"), 9, 257);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Headlands at both ends and a low island in the middle.
        QPainterPath left;
        // The squared term makes the cliff fall slowly at first and then steeply: its base line is
        // row 150 at the left edge, 190 at x = 165 and 310 at x = 330, below the horizon at 250.
        // Noise raises it by up to 29 rows.
        left.moveTo(0, h);
        for (int x = 0; x <= 330; x += 3)
            left.lineTo(x, 150 + (x / 330.0) * (x / 330.0) * 160 - 30 * fbm(x / 40.0, 1.0, 263));
        left.lineTo(330, h);
        left.closeSubpath();
        p.fillPath(left, QColor("#2c1f3d"));
        QPainterPath right;
        // Built from the right edge inwards, from row 170 down to about 310. Steps of 3 stop at x
        // = 882, and the line after the loop carries the outline to 880.
        right.moveTo(w, h);
        for (int x = w; x >= 880; x -= 3)
            right.lineTo(x, 170 + ((w - x) / 320.0) * ((w - x) / 320.0) * 140 - 28 * fbm(x / 40.0, 2.0, 269));
        right.lineTo(880, h);
        right.closeSubpath();
        p.fillPath(right, QColor("#2a1d3a"));
        QPainterPath island;
        // Half a sine wave, 16 pixels high at x = 515 and back to its starting row at 560. Its
        // flat base lies two rows below the horizon, so it covers the waterline.
        island.moveTo(470, horizon + 2);
        for (int x = 470; x <= 560; x += 2)
            island.lineTo(x, horizon + 2 - 16 * std::sin((x - 470) / 90.0 * 3.14159));
        island.closeSubpath();
        p.fillPath(island, QColor("#35264a"));
    }
    grain(image, 13, 9);
    return image;
}

// Onboarding, grid page, top row: a pier running out into a calm sea under high clouds, 3:1.
QImage pierBand()
{
    const int w = 720, h = 240, horizon = 150;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(p, QRectF(0, 0, w, horizon), {{0, QColor("#4a86d0")}, {1, QColor("#d7e9f5")}});
    }
    clouds(image, horizon, 281, 0.42, QColor("#ffffff"));
    // The pier, its hut and the birds are added afterwards and are not mirrored.
    water(image, horizon, QColor("#2c6f95"), 5, 283);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRectF(0, 178, 470, 8), QColor("#6b4c35"));
        // The posts start at row 184, inside the deck that ends at 186, and run to the image's
        // bottom edge.
        for (int x = 10; x < 470; x += 38)
            p.fillRect(QRectF(x, 184, 5, 56), QColor("#4a3424"));
        p.fillRect(QRectF(440, 150, 26, 28), QColor("#e9e4da"));
        p.fillRect(QRectF(436, 146, 34, 6), QColor("#b8432f"));
        p.setPen(QPen(QColor("#2b2b33"), 2));
        for (int i = 0; i < 5; ++i) {
            // The middle of a bird, where its two wing strokes meet; the tips lie 3 pixels higher.
            const double x = 520 + i * 34 + hash(i, 7, 3) * 20, y = 40 + hash(i, 8, 3) * 40;
            p.drawLine(QPointF(x - 6, y - 3), QPointF(x, y));
            p.drawLine(QPointF(x, y), QPointF(x + 6, y - 3));
        }
    }
    grain(image, 14, 8);
    return image;
}

// Onboarding, grid page, lower two rows: a forest lake below a snowy range, 3:2.
QImage forestLake()
{
    const int w = 720, h = 480, horizon = 260;
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        verticalGradient(p, QRectF(0, 0, w, horizon),
                         {{0, QColor("#3d78c4")}, {0.7, QColor("#a8cbe8")}, {1, QColor("#e3eef4")}});
    }
    clouds(image, horizon * 0.5, 291, 0.3, QColor("#ffffff"));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        ridge(p, w, horizon, 190, 150, 130, 293, QColor("#f5f8fb"), QColor("#9db3c8"));
        ridge(p, w, horizon, 235, 70, 70, 307, QColor("#4d6e57"), QColor("#2f4a38"));
        // A shore of fir trees.
        p.setPen(Qt::NoPen);
        // 40 trees at 18.5 pixels span the full width. Each is 18 wide at the base, so the shore
        // looks almost closed despite the jitter.
        for (int i = 0; i < 40; ++i) {
            const double x = i * 18.5 + hash(i, 1, 311) * 10;
            const double top = 200 + hash(i, 2, 311) * 30;
            QPainterPath tree;
            tree.moveTo(x, top);
            // The bases lie two rows below the horizon. The water painted next covers those rows,
            // so the trees end exactly at the waterline, and are mirrored.
            tree.lineTo(x + 9, horizon + 2);
            tree.lineTo(x - 9, horizon + 2);
            tree.closeSubpath();
            p.fillPath(tree, mix(QColor("#1f3a2a"), QColor("#2f5a3c"), hash(i, 3, 311)));
        }
    }
    water(image, horizon, QColor("#1d3d4f"), 4, 313);
    grain(image, 15, 8);
    return image;
}

// A neutral wordmark standing in for a camera maker's logo.
QImage brandWordmark()
{
    // Needs an alpha channel, unlike the photos, so it does not use canvas() and is saved as PNG.
    QImage image(128, 58, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Qt substitutes another font if this one is not installed, so the result depends on the
    // machine.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor("#111111"));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("apple"));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application is created, which picks its platform then. No display
    // is needed this way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const struct {
        const char *name;
        std::function<QImage()> paint;
    } pictures[] = {
        {"panorama1.jpg", sunsetSea},
        {"panorama2.jpg", alpineLake},
        {"panorama3.jpg", summerHills},
        {"grid.jpg", bay},
        {"nocrop.jpg", dunes},
        {"shotcard.jpg", lighthouse},
        {"onboarding-welcome.jpg", dawnValley},
        {"onboarding-panorama.jpg", coastPanorama},
        {"onboarding-grid1.jpg", pierBand},
        {"onboarding-grid2.jpg", forestLake},
    };
    // A failed save does not stop the run: &= still evaluates its right side, so the remaining
    // pictures are painted and the exit status reports the failure.
    bool ok = true;
    for (const auto &picture : pictures)
        ok &= picture.paint().save(out + QLatin1Char('/') + QLatin1String(picture.name), "JPEG", 84);
    // save() creates no folders, so the output folder and its Brands subfolder have to exist
    // beforehand.
    ok &= brandWordmark().save(out + QStringLiteral("/Brands/apple.png"), "PNG");
    return ok ? 0 : 1;
}

/*
 * Paints the splash picture and builds the splash child window that shows it. SplashPicture paints
 * back to front into a 760 by 540 image: sky and clouds, three ridges, grass, then a road in
 * one-point perspective with its markings, and last the cars from far to near. FmLogo takes the
 * picture from MDIMain, which has painted it ahead on a worker thread or paints it now. It lays
 * out its labels and OK button in twips and paints the picture beneath them.
 */
#include "shell/fm_logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

#include "platform/windows/twips.h"
#include "shell/mdi_main.h"

namespace orv {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 540;
// The horizon's height in pixels, and the x at which the road's lines meet there, the picture's
// middle.
constexpr double kHorizon = 215;
constexpr double kVanishX = 380;

// A ridge line across the picture, filled down to the bottom.
void drawRidge(QPainter& p, double base, double amplitude, double phase, double wave,
               const QColor& top, const QColor& bottom) {
    QPainterPath path;
    path.moveTo(0, kHeight);
    for (int x = 0; x <= kWidth; x += 4) {
        // The two weights add to 1, so y stays within base ± amplitude; x steps 4 pixels at a
        // time.
        double y = base - amplitude * (0.6 * std::sin(x / wave + phase) +
                                       0.4 * std::sin(x / (wave * 0.37) + phase * 2.1));
        path.lineTo(x, y);
    }
    path.lineTo(kWidth, kHeight);
    path.closeSubpath();
    // The gradient runs from the ridge's highest possible point to 80 pixels below its base.
    QLinearGradient g(0, base - amplitude, 0, base + 80);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
}

// A point on the road at depth t (0 at the bottom edge, 1 at the horizon) and lateral
// offset u (road half-widths from the centre line of the median).
QPointF roadPoint(double t, double u) {
    // At t = 0, y is 540 and u = 1 gives x = 710. At t = 0.5, y is 377.5 and x is 545. At t = 1,
    // every u meets at (380, 215).
    const double y = kHeight - (kHeight - kHorizon) * t;
    const double scale = 1.0 - t;
    return QPointF(kVanishX + u * 330.0 * scale, y);
}

QPolygonF strip(double t0, double t1, double u0, double u1) {
    // The corners go round the quadrilateral in order, so its edges never cross.
    return QPolygonF({roadPoint(t0, u0), roadPoint(t0, u1), roadPoint(t1, u1), roadPoint(t1, u0)});
}

void drawCar(QPainter& p, double t, double u, const QColor& body) {
    const QPointF at = roadPoint(t, u);
    // The car shrinks with depth: at t = 0.2 it is 36.8 by 19.2 pixels. Its bottom rests on the
    // road point, and the cabin stands above the roof.
    const double s = 1.0 - t;
    const double w = 46 * s, h = 24 * s;
    QRectF car(at.x() - w / 2, at.y() - h, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(car.left() - 2 * s, car.bottom() - 4 * s, w + 4 * s, 7 * s));
    p.setBrush(body);
    p.drawRoundedRect(car, 3 * s, 3 * s);
    p.setBrush(body.darker(140));
    p.drawRect(QRectF(car.left() + w * 0.15, car.top() - h * 0.45, w * 0.7, h * 0.5));
    p.setBrush(QColor(170, 200, 230));
    p.drawRect(QRectF(car.left() + w * 0.2, car.top() - h * 0.38, w * 0.6, h * 0.32));
    p.setBrush(QColor(255, 60, 40));
    p.drawRect(QRectF(car.left() + 2 * s, car.top() + h * 0.25, 6 * s, 4 * s));
    p.drawRect(QRectF(car.right() - 8 * s, car.top() + h * 0.25, 6 * s, 4 * s));
}

}  // namespace

QImage SplashPicture() {
    // The sky fill below covers every pixel, since a new QImage's contents are undefined.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHorizon);
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(1, QColor(200, 220, 240));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (auto c : {QPointF(120, 60), QPointF(520, 45), QPointF(640, 95)}) {
        p.drawEllipse(c, 48, 14);
        p.drawEllipse(c + QPointF(30, -8), 34, 14);
        p.drawEllipse(c + QPointF(-28, -4), 28, 11);
    }

    // Farther ridges come first, and each nearer one, lower and flatter, covers them.
    drawRidge(p, 175, 35, 0.4, 90, QColor(110, 130, 150), QColor(120, 145, 140));
    drawRidge(p, 200, 28, 2.0, 70, QColor(70, 120, 70), QColor(90, 140, 80));
    drawRidge(p, 222, 14, 4.1, 55, QColor(80, 140, 60), QColor(110, 160, 70));
    // The grass covers the ridge fills below the horizon.
    p.fillRect(QRectF(0, kHorizon, kWidth, kHeight - kHorizon), QColor(105, 160, 70));

    // Shoulders, the two carriageways and the grass median between them.
    p.setBrush(QColor(150, 140, 120));
    // The shoulder strip is 0.07 half-widths wider on each side than the carriageways drawn over
    // it.
    p.drawPolygon(strip(0, 1, -1.12, 1.12));
    p.setBrush(QColor(80, 80, 85));
    p.drawPolygon(strip(0, 1, -1.05, -0.12));
    p.drawPolygon(strip(0, 1, 0.12, 1.05));
    p.setBrush(QColor(95, 150, 60));
    p.drawPolygon(strip(0, 1, -0.12, 0.12));

    // Edge lines and dashed lane lines.
    p.setBrush(QColor(240, 240, 230));
    // The edge lines sit at ±1, and the inner lines at ±0.17, just outside the median's ±0.12.
    for (double u : {-1.0, -0.17, 0.17, 1.0}) p.drawPolygon(strip(0, 1, u - 0.012, u + 0.012));
    for (double u : {-0.585, 0.585}) {
        // The dashes start every 0.09 of depth and run 0.04 long, midway in each carriageway. They
        // end short of the horizon, where they would shrink to nothing.
        for (double t = 0.0; t < 0.97; t += 0.09) {
            p.drawPolygon(strip(t, t + 0.04, u - 0.01, u + 0.01));
        }
    }

    // Traffic, far cars first so near ones stand over them.
    struct Car {
        double t, u;
        QColor c;
    };
    // The cars are listed in falling t, and ±0.35 and ±0.8 put them in the lanes.
    const Car cars[] = {{0.86, -0.35, QColor(200, 200, 40)}, {0.8, 0.8, QColor(40, 90, 200)},
                        {0.7, -0.8, QColor(230, 230, 230)},  {0.55, 0.35, QColor(200, 40, 40)},
                        {0.42, -0.35, QColor(30, 140, 90)},  {0.2, 0.8, QColor(240, 150, 30)},
                        {0.12, -0.8, QColor(60, 60, 70)}};
    for (const auto& car : cars) drawCar(p, car.t, car.u, car.c);
    return image;
}

FmLogo::FmLogo(MDIMain& main)
    : Form(QStringLiteral("FmLogo"), Kind::MdiChild, main.area()),
      picture_(main.TakeSplashPicture()) {
    // At 96 DPI this is 738 by 521 pixels, so the 760 by 540 picture is cut at the right and
    // bottom.
    SetClientSizeTwips(11070, 7815);
    SetAccessibleCaption(QStringLiteral("Orvalen"));
    const QString font = QStringLiteral("MS Sans Serif");

    // The white title stands 30 twips right of and 15 twips below the red one, beneath it.
    Label2 =
        new Label(this, QStringLiteral("Label2"), QStringLiteral("ORVALEN"), 3150, 375, 4575, 1125);
    // Label3 is made after Label2, so as the later sibling it is drawn over it.
    Label3 =
        new Label(this, QStringLiteral("Label3"), QStringLiteral("ORVALEN"), 3120, 360, 4575, 1125);
    Label1 = new Label(this, QStringLiteral("Label1"), QStringLiteral("QUILLMERE"), 8295, 1425,
                       2235, 1410);
    // Without a background of their own, the labels show the picture through.
    for (auto* l : {Label1, Label2, Label3}) l->setAttribute(Qt::WA_TranslucentBackground);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setWordWrap(true);
    SetFont(Label3, font, 24, true, true);
    SetFont(Label2, font, 24, true, true);
    SetFont(Label1, font, 13.5, true);
    SetColors(Label3, QColor(255, 0, 0));
    SetColors(Label2, QColor(255, 255, 255));
    SetColors(Label1, QColor(255, 255, 128));

    CmdOK = new Button(this, QStringLiteral("CmdOK"), QStringLiteral("OK"), 9480, 5640, 960, 345);
    SetFont(CmdOK, font, 9.75);
    CmdOK->Click = [this] { CmdOK_Click(); };
    CmdOK->setFocus();
}

void FmLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background is filled first, for where the window is larger than the picture, as at a
    // higher DPI.
    p.fillRect(rect(), palette().window());
    // The picture from the top left corner, cut off at the window's edges.
    p.drawImage(QPoint(0, 0), picture_);
}

}  // namespace orv

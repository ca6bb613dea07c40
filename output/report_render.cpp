/*
 * Turns a report layout and a stored row into a display list in twips, then paints that list on
 * any device. RenderReport stacks the header, detail and footer bands and places lines and texts.
 * PaintDisplayList scales the list to the device and calls FitText for each text, shrinking and
 * then cutting names and captions that are too wide. ReportPageSetup gives the paper and margins
 * the printing code pairs with the painted list.
 */
#include "output/report_render.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace orv {

DisplayList RenderReport(const ReportLayout& layout, const ReportRow& row,
                         const QString& printDate) {
    DisplayList list;
    // The bands are stacked. For example, a header 1000 twips high and a detail 5000 high put the
    // detail at 1000 and the footer at 6000.
    const int detailTop = layout.header.height;
    const int footerTop = detailTop + layout.detail.height;
    const std::pair<const ReportBand*, int> bands[] = {
        {&layout.header, 0}, {&layout.detail, detailTop}, {&layout.footer, footerTop}};
    for (const auto& [band, bandTop] : bands) {
        for (const ReportItem& item : band->items) {
            const double left = item.left;
            const double top = bandTop + item.top;
            QString text;
            switch (item.kind) {
                // Lines go only to list.lines and never become a placed text.
                case ReportItem::Kind::HLine:
                    list.lines.emplace_back(left, top, left + item.width, top);
                    continue;
                case ReportItem::Kind::VLine:
                    list.lines.emplace_back(left, top, left, top + item.height);
                    continue;
                case ReportItem::Kind::Text:
                    text = item.text;
                    break;
                case ReportItem::Kind::Value:
                    // For a value box, item.text holds the field name, and the value is formatted
                    // with the box's own format.
                    text = FormatReportValue(row.value(item.text), item.format);
                    break;
                case ReportItem::Kind::PrintDate:
                    text = printDate;
                    break;
            }
            // A box whose text comes out empty, whether fixed, a value or the date, adds nothing
            // to the list.
            if (text.isEmpty()) continue;
            list.texts.push_back({QRectF(left, top, item.width, item.height), text,
                                  item.font.value_or(layout.reportFont), item.align, item.fit});
        }
    }
    return list;
}

QStringList MissingFields(const ReportLayout& layout, const ReportRow& row) {
    QStringList missing;
    for (const QString& field : layout.Fields()) {
        // Each field the layout names is checked, and the missing ones are returned in the order
        // Fields gives them.
        if (!row.contains(field)) missing << field;
    }
    return missing;
}

QFont ReportQFont(const ReportFont& font) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

FittedText FitText(const PlacedText& t, double width, const QPaintDevice* device) {
    FittedText fitted{ReportQFont(t.font), t.text};
    auto advance = [&](const QFont& font) {
        return QFontMetricsF(font, device).horizontalAdvance(t.text);
    };
    // Figures (Whole), and any text that already fits, print at their own size.
    if (t.fit == ReportFit::Whole || advance(fitted.font) <= width) return fitted;
    // Down by tenths of a point: glyphs are placed on the device's grid, so the width does
    // not follow the size exactly.
    const int smallest =
        static_cast<int>(std::round(std::min(kSmallestFitPoints, t.font.pointSize) * 10));
    for (int tenths = static_cast<int>(std::ceil(t.font.pointSize * 10)) - 1; tenths > smallest;
         --tenths) {
        fitted.font.setPointSizeF(tenths / 10.0);
        if (advance(fitted.font) <= width) return fitted;
    }
    fitted.font.setPointSizeF(smallest / 10.0);
    // elidedText returns the whole text unchanged when it already fits at the smallest size.
    fitted.text = QFontMetricsF(fitted.font, device).elidedText(t.text, Qt::ElideRight, width);
    return fitted;
}

void PaintDisplayList(QPainter& painter, const DisplayList& list, double devicePerTwip) {
    painter.save();
    // A thin line: half a point.
    painter.setPen(QPen(Qt::black, 10 * devicePerTwip, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& line : list.lines) {
        painter.drawLine(QLineF(line.p1() * devicePerTwip, line.p2() * devicePerTwip));
    }
    painter.setPen(Qt::black);
    for (const PlacedText& t : list.texts) {
        QRectF box(t.box.topLeft() * devicePerTwip, t.box.size() * devicePerTwip);
        const FittedText fitted = FitText(t, box.width(), painter.device());
        // A smaller text keeps the baseline of its own size.
        if (fitted.font.pointSizeF() != t.font.pointSize) {
            box.translate(0, QFontMetricsF(ReportQFont(t.font), painter.device()).ascent() -
                                 QFontMetricsF(fitted.font, painter.device()).ascent());
        }
        painter.setFont(fitted.font);
        // TextDontClip lets a figure wider than its box print past the box's edge instead of being
        // cut off.
        const int align = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip |
                          (t.align == ReportAlign::Right ? Qt::AlignRight : Qt::AlignLeft);
        painter.drawText(box, align, fitted.text);
    }
    painter.restore();
}

PageSetup ReportPageSetup(const ReportLayout& layout) {
    PageSetup setup;
    // Every report prints on upright US Letter, with only the margins taken from the layout.
    setup.paper = QPageSize::Letter;
    setup.orientation = QPageLayout::Portrait;
    setup.marginsTwips =
        QMarginsF(layout.leftMargin, layout.topMargin, layout.rightMargin, layout.bottomMargin);
    return setup;
}

}  // namespace orv

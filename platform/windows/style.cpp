#include "platform/windows/style.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace orv {
namespace {

class IconKeepingStyle : public QProxyStyle {
    Q_OBJECT

  public:
    using QProxyStyle::QProxyStyle;

    // An icon asked for with no option depends only on which icon it is and on the
    // application's direction (the arrows turn with it).
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option) return QProxyStyle::standardIcon(icon, option, widget);
        const qint64 key = (qint64(icon) << 1) | (QGuiApplication::isRightToLeft() ? 1 : 0);
        auto kept = icons_.constFind(key);
        if (kept == icons_.constEnd())
            kept = icons_.insert(key, QProxyStyle::standardIcon(icon, nullptr, widget));
        return *kept;
    }

  private:
    mutable QHash<qint64, QIcon> icons_;
};

}  // namespace

void UseIconKeepingStyle() {
    if (qobject_cast<IconKeepingStyle*>(QApplication::style())) return;
    const QString name = QApplication::style()->name();
    // A style that cannot be made again by its name is left as it is.
    if (name.isEmpty()) return;
    QApplication::setStyle(new IconKeepingStyle(name));
}

QString BaseStyleName() {
    QStyle* style = QApplication::style();
    if (auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
    return style->name();
}

}  // namespace orv

#include "style.moc"

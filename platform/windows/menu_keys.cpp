#include "platform/windows/menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "platform/windows/form.h"
#include "platform/windows/style.h"

namespace orv {

MenuKey ClassifyMenuKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_F10 && held == Qt::NoModifier) return MenuKey::Bar;
    if (held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier) && !text.isEmpty() &&
        text.at(0).isPrint()) {
        return MenuKey::AltLetter;
    }
    return MenuKey::Other;
}

int MenuNamedBy(const QStringList& captions, QChar letter) {
    for (int i = 0; i < captions.size(); ++i) {
        if (captions[i].startsWith(letter, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

namespace {

// The menu bar's own keyboard handling (the lone Alt, the arrows, Return and Escape) follows
// the style's SH_MenuBar_AltKeyNavigation: this style, made on the same style as the
// application's, holds it.
class MenuBarStyle : public QProxyStyle {
  public:
    MenuBarStyle() : QProxyStyle(BaseStyleName()) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // The menu highlighted while the keyboard is on the bar is drawn as an open one is, which
    // not every style does.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget &&
            widget->hasFocus()) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem open(*item);
                open.state |= State_Sunken;
                QProxyStyle::drawControl(element, &open, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

void SendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(to, &event);
}

class MenuKeys : public QObject {
  public:
    explicit MenuKeys(QMainWindow* frame) : QObject(frame), frame_(frame), bar_(frame->menuBar()) {
        auto* style = new MenuBarStyle;
        style->setParent(bar_);
        bar_->setStyle(style);
        qApp->installEventFilter(this);
    }
    ~MenuKeys() override {
        if (qApp) qApp->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !bar_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt going down over a menu not of the frame (a context menu) leaves it open, so that
        // Alt with a letter reaches it as a mnemonic; most styles close a menu on it.
        if (key->key() == Qt::Key_Alt && qobject_cast<QMenu*>(watched) &&
            watched == QApplication::activePopupWidget() && !shownMenu())
            return true;
        const MenuKey what = ClassifyMenuKey(key->key(), key->modifiers(), key->text());
        if (what == MenuKey::Other) return false;
        const Place place = placeOf(static_cast<QWidget*>(watched));
        if (what == MenuKey::Bar) {
            if (place == Place::Elsewhere) return false;
            if (place == Place::Frame) {
                enterBar();
            } else {
                leaveMenus();
            }
            return true;
        }
        // Alt with a character: never typed into a window of the application. Any other
        // window (a context menu, a message box, a dialog) takes it as its own, a mnemonic.
        if (place == Place::Elsewhere) return FormOf(static_cast<QWidget*>(watched)) != nullptr;
        const QList<QAction*> menus = menuActions();
        QStringList captions;
        for (QAction* a : menus) captions << a->text();
        const int index = MenuNamedBy(captions, key->text().at(0));
        if (index >= 0) openMenu(menus[index]);
        return true;
    }

  private:
    // Where a key press happens, as the frame's menus see it.
    enum class Place { Frame, Bar, Menu, Elsewhere };

    QMenuBar* bar() const { return bar_; }

    // The menu bar's menus that show.
    QList<QAction*> menuActions() const {
        QList<QAction*> menus;
        for (QAction* a : bar()->actions()) {
            if (a->menu() && a->isVisible()) menus << a;
        }
        return menus;
    }

    Place placeOf(QWidget* w) const {
        QMenuBar* b = bar();
        if (!b->isVisible() || !b->isEnabled()) return Place::Elsewhere;
        if (w == b || b->isAncestorOf(w)) return Place::Bar;
        if (shownMenu() && w->window() == shownMenu()) return Place::Menu;
        if (w->window() == frame_) return Place::Frame;
        return Place::Elsewhere;
    }

    // The bar's menu that is open, if any.
    QMenu* shownMenu() const {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup) return nullptr;
        for (QAction* a : bar()->actions()) {
            if (a->menu() == popup) return popup;
        }
        return nullptr;
    }

    bool onBar() const { return bar()->hasFocus() && bar()->activeAction(); }

    // The menu bar enters its keyboard mode on the release of a lone Alt, which it learns of
    // through the frame: its first menu highlighted, the keyboard on it, and the control that
    // had the keyboard noted to have it back.
    void enterBar() {
        SendKey(frame_, QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        SendKey(frame_, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    }

    // Escape closes an open menu, leaving its caption highlighted; Escape on the bar hands
    // the keyboard back.
    void leaveMenus() {
        if (QMenu* menu = shownMenu()) SendKey(menu, QEvent::KeyPress, Qt::Key_Escape, {});
        if (onBar()) SendKey(bar(), QEvent::KeyPress, Qt::Key_Escape, {});
    }

    void openMenu(QAction* target) {
        // Another menu open closes first, the bar keeping the keyboard.
        if (QMenu* menu = shownMenu()) {
            if (menu->menuAction() == target) return;
            SendKey(menu, QEvent::KeyPress, Qt::Key_Escape, {});
        }
        if (!onBar()) enterBar();
        for (qsizetype n = bar()->actions().size(); n > 0 && bar()->activeAction() != target; --n) {
            SendKey(bar(), QEvent::KeyPress, Qt::Key_Right, {});
        }
        if (bar()->activeAction() == target) SendKey(bar(), QEvent::KeyPress, Qt::Key_Down, {});
    }

    QMainWindow* frame_;
    QPointer<QMenuBar> bar_;
};

}  // namespace

void InstallMenuKeys(QMainWindow* frame) { new MenuKeys(frame); }

}  // namespace orv

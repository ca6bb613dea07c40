#include "platform/window_manager/dialog_frame.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace orv {
namespace {

constexpr char kToolbarType[] = "_NET_WM_WINDOW_TYPE_TOOLBAR";

// An xcb reply, freed with the C library's free as xcb asks.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T>
Reply<T> Take(T* reply) {
    return Reply<T>(reply, &std::free);
}

// Atoms and their names, as the X server gives them: they stay for as long as it runs, so
// each is asked once while the application, and with it its connection, lives.
class AtomNames : public QObject {
  public:
    AtomNames(QObject* application, xcb_connection_t* c) : QObject(application), connection(c) {}
    xcb_connection_t* const connection;
    QHash<QByteArray, xcb_atom_t> atoms;
    QHash<xcb_atom_t, QByteArray> names;
};

AtomNames& Known(xcb_connection_t* c) {
    static QPointer<AtomNames> known;
    if (!known || known->connection != c) {
        delete known;
        known = new AtomNames(qGuiApp, c);
    }
    return *known;
}

xcb_atom_t AtomOf(xcb_connection_t* c, const QByteArray& name) {
    AtomNames& known = Known(c);
    if (const auto at = known.atoms.constFind(name); at != known.atoms.constEnd()) return *at;
    auto reply = Take(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    if (!reply) return XCB_ATOM_NONE;
    known.atoms.insert(name, reply->atom);
    return reply->atom;
}

QByteArray NameOf(xcb_connection_t* c, xcb_atom_t atom) {
    AtomNames& known = Known(c);
    if (const auto at = known.names.constFind(atom); at != known.names.constEnd()) return *at;
    auto reply = Take(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!reply) return {};
    const QByteArray name(xcb_get_atom_name_name(reply.get()),
                          xcb_get_atom_name_name_length(reply.get()));
    known.names.insert(atom, name);
    return name;
}

// The value of `w`'s property, when it holds items of `format` bits.
QByteArray Property(xcb_connection_t* c, xcb_window_t w, const char* property, uint8_t format) {
    auto reply = Take(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, AtomOf(c, property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!reply || reply->format != format) return {};
    // The value's length in bytes.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The atoms (or windows) a property of 32-bit items holds.
QList<xcb_atom_t> Atoms(const QByteArray& items) {
    QList<xcb_atom_t> atoms(items.size() / qsizetype(sizeof(uint32_t)));
    if (!atoms.isEmpty())
        std::memcpy(atoms.data(), items.constData(), atoms.size() * sizeof(uint32_t));
    return atoms;
}

// The name the running window manager gives itself, on the check window it names on the root.
QByteArray ManagerName(xcb_connection_t* c, xcb_window_t w) {
    auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree) return {};
    const QList<xcb_atom_t> check = Atoms(Property(c, tree->root, "_NET_SUPPORTING_WM_CHECK", 32));
    if (check.isEmpty()) return {};
    return Property(c, check.first(), "_NET_WM_NAME", 8);
}

// The window types (atom names) a dialog gives under the window manager named `manager`,
// `types` being those Qt gave it.
QList<QByteArray> DialogWindowTypes(const QByteArray& manager, const QList<QByteArray>& types) {
    if (manager != "Openbox" || types.value(0) == kToolbarType) return types;
    return QList<QByteArray>{kToolbarType} + types;
}

// Sets the window types of a dialog's window as the window manager needs them, before the
// window is mapped: the show event comes before it.
class DialogFrame : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show) retype(static_cast<QWidget*>(watched));
        return false;
    }

  private:
    static void retype(QWidget* dialog) {
        // Only on the X11 window system; the offscreen one also answers for X11, with no
        // connection.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        QWindow* window = dialog->windowHandle();
        if (!c || !window || dialog->testAttribute(Qt::WA_DontShowOnScreen)) return;
        const auto w = static_cast<xcb_window_t>(window->winId());
        QList<QByteArray> given;
        for (xcb_atom_t atom : Atoms(Property(c, w, "_NET_WM_WINDOW_TYPE", 32)))
            given << NameOf(c, atom);
        const QList<QByteArray> types = DialogWindowTypes(ManagerName(c, w), given);
        if (types == given) return;
        QList<xcb_atom_t> atoms;
        for (const QByteArray& type : types) atoms << AtomOf(c, type);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, AtomOf(c, "_NET_WM_WINDOW_TYPE"),
                            XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()),
                            atoms.constData());
        xcb_flush(c);
    }
};

}  // namespace

QIcon DialogIcon() {
    const QIcon application = QApplication::windowIcon();
    QIcon icon;
    for (const QSize& size : application.availableSizes()) {
        if (size.width() <= kLargestDialogIcon && size.height() <= kLargestDialogIcon)
            icon.addPixmap(application.pixmap(size));
    }
    return icon;
}

void UseDialogFrame(QWidget& dialog) {
    const QString name = QStringLiteral("DialogFrame");
    if (dialog.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    // The window manager is sent every size of a window's icon as the window is made.
    if (const QIcon icon = DialogIcon(); !icon.isNull()) dialog.setWindowIcon(icon);
    auto* frame = new DialogFrame(&dialog);
    frame->setObjectName(name);
    dialog.installEventFilter(frame);
}

QWidget* DialogOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible()) return window;
    return nullptr;
}

}  // namespace orv

#include "platform/accessible/accessible.h"

#include <QLineEdit>
#include <algorithm>

namespace orv {

void UseOwnAccessibleInterfaces() {
    UseListAccessible();
    UseLineEditAccessible();
    UseLineAccessible();
    UseSubWindowAccessible();
    UseGridWindowAccessible();
}

namespace {

// The windows whose controls' change events are held now, one entry a life.
std::vector<QPointer<QWidget>>& Holding() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}
// The handler installed before Hold; none: the platform's.
QAccessible::UpdateHandler previousHandler = nullptr;
bool handlerInstalled = false;

bool TellsAChange(QAccessible::Event type) {
    switch (type) {
        case QAccessible::NameChanged:
        case QAccessible::DescriptionChanged:
        case QAccessible::ValueChanged:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::ObjectShow:
        case QAccessible::ObjectHide:
        // A list's entries, refilled while its list is closed.
        case QAccessible::TableModelChanged:
        case QAccessible::Selection:
        case QAccessible::SelectionAdd:
        case QAccessible::SelectionRemove:
        case QAccessible::SelectionWithin:
            return true;
        default:
            return false;
    }
}

void Hold(QAccessibleEvent* event);

void Pass(QAccessibleEvent* event) {
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Without a handler, the toolkit hands the event to the platform.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&Hold);
}

void Hold(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (TellsAChange(event->type()) && object && object->isWidgetType()) {
        const auto* control = static_cast<const QWidget*>(object);
        // A control not shown, or in a window not shown, is met anew once shown.
        const QWidget* container = control->parentWidget();
        if (container && !container->isVisible()) return;
        if (!control->isVisible() && event->type() != QAccessible::ObjectHide) return;
        for (const QPointer<QWidget>& window : Holding())
            if (window && window != control && window->isAncestorOf(control)) return;
    }
    Pass(event);
}

}  // namespace

void SetAccessibleName(QWidget* control, const QString& name) {
    if (control->accessibleName() != name) control->setAccessibleName(name);
}

void SetAccessibleDescription(QWidget* control, const QString& description) {
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

void TellNoChangesOfHiddenControls() {
    if (handlerInstalled) return;
    handlerInstalled = true;
    previousHandler = QAccessible::installUpdateHandler(&Hold);
}

HeldAccessibleEvents::HeldAccessibleEvents(QWidget* window)
    : window_(window), wasShown_(window->isVisible()) {
    TellNoChangesOfHiddenControls();
    if (wasShown_) {
        for (QWidget* control : window->findChildren<QWidget*>())
            if (control->window() == window->window()) before_.push_back(Read(control));
    }
    Holding().emplace_back(window);
}

HeldAccessibleEvents::~HeldAccessibleEvents() {
    auto& holding = Holding();
    const auto it = std::find(holding.rbegin(), holding.rend(), window_);
    if (it != holding.rend()) holding.erase(std::next(it).base());
    holding.erase(std::remove(holding.begin(), holding.end(), nullptr), holding.end());
    // Told through the handler, so a life around this one holds them in turn.
    if (window_ && wasShown_ && window_->isVisible()) tellChanges();
}

HeldAccessibleEvents::Facts HeldAccessibleEvents::Read(QWidget* control) {
    Facts facts;
    facts.control = control;
    facts.shown = control->isVisible();
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control)) {
        facts.name = a->text(QAccessible::Name);
        facts.description = a->text(QAccessible::Description);
        facts.value = a->text(QAccessible::Value);
    }
    // A box's text; a label's is told by its name.
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) facts.text = edit->text();
    return facts;
}

void HeldAccessibleEvents::tellChanges() const {
    auto tell = [](QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); };
    for (const Facts& was : before_) {
        QWidget* control = was.control;
        if (!control) continue;
        const Facts now = Read(control);
        if (now.shown != was.shown)
            tell(QAccessibleEvent(control,
                                  now.shown ? QAccessible::ObjectShow : QAccessible::ObjectHide));
        if (!now.shown || !was.shown) continue;
        if (now.name != was.name) tell(QAccessibleEvent(control, QAccessible::NameChanged));
        if (now.description != was.description)
            tell(QAccessibleEvent(control, QAccessible::DescriptionChanged));
        if (now.value != was.value) tell(QAccessibleValueChangeEvent(control, now.value));
        if (now.text == was.text) continue;
        if (was.text.isEmpty())
            tell(QAccessibleTextInsertEvent(control, 0, now.text));
        else if (now.text.isEmpty())
            tell(QAccessibleTextRemoveEvent(control, 0, was.text));
        else
            tell(QAccessibleTextUpdateEvent(control, 0, was.text, now.text));
    }
}

}  // namespace orv

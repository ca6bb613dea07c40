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

// The program's one handler of accessibility events, installed once on top of the handler
// there before it, to which it passes on each event that reaches a screen reader. The
// toolkit calls it only while an assistive technology listens.
class EventHandler {
  public:
    static EventHandler& Instance() {
        static EventHandler handler;
        return handler;
    }

    void install() {
        if (installed_) return;
        installed_ = true;
        below_ = QAccessible::installUpdateHandler(&Receive);
    }

    bool reaches(const QAccessibleEvent& event) const {
        if (unheard > 0) return false;
        QObject* object = event.object();
        if (!TellsAChange(event.type()) || !object || !object->isWidgetType()) return true;
        const auto* control = static_cast<const QWidget*>(object);
        // A control not shown, or in a container not shown, is met anew once shown; its own
        // hiding is told while its container shows.
        const QWidget* container = control->parentWidget();
        const bool shown = event.type() == QAccessible::ObjectHide
                               ? !container || container->isVisible()
                               : control->isVisible();
        if (!shown) return false;
        for (const QPointer<QWidget>& window : held)
            if (window && window != control && window->isAncestorOf(control)) return false;
        return true;
    }

    // The windows whose controls' change events are held now, one entry a life.
    std::vector<QPointer<QWidget>> held;
    int unheard = 0;  // the unheard sections open now
    bool listensBySaying = false;

  private:
    static void Receive(QAccessibleEvent* event) {
        EventHandler& handler = Instance();
        if (handler.reaches(*event)) handler.passOn(event);
    }

    void passOn(QAccessibleEvent* event) const {
        if (below_) {
            below_(event);
            return;
        }
        // The toolkit hands an event to the platform only with no handler installed, and by
        // no other way: the handler is taken out for this one event and the one taken out,
        // this or one installed on top of it that passed the event down, put back.
        const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(installed);
    }

    QAccessible::UpdateHandler below_ = nullptr;  // none: the platform
    bool installed_ = false;
};

}  // namespace

void SetAccessibleName(QWidget* control, const QString& name) {
    if (control->accessibleName() != name) control->setAccessibleName(name);
}

void SetAccessibleDescription(QWidget* control, const QString& description) {
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

void TellNoChangesOfHiddenControls() { EventHandler::Instance().install(); }

bool AssistiveTechnologyListens() {
    return EventHandler::Instance().listensBySaying || QAccessible::isActive();
}

void SayAssistiveTechnologyListens(bool listens) {
    EventHandler::Instance().listensBySaying = listens;
}

bool ReachesScreenReader(const QAccessibleEvent& event) {
    return EventHandler::Instance().reaches(event);
}

UnheardAccessibleEvents::UnheardAccessibleEvents() {
    EventHandler& handler = EventHandler::Instance();
    handler.install();
    ++handler.unheard;
}

UnheardAccessibleEvents::~UnheardAccessibleEvents() { --EventHandler::Instance().unheard; }

HeldAccessibleEvents::HeldAccessibleEvents(QWidget* window)
    : window_(window), wasShown_(window->isVisible()) {
    TellNoChangesOfHiddenControls();
    if (wasShown_ && AssistiveTechnologyListens()) {
        for (QWidget* control : window->findChildren<QWidget*>())
            if (control->window() == window->window()) before_.push_back(ReadingOf(control));
    }
    EventHandler::Instance().held.emplace_back(window);
}

HeldAccessibleEvents::~HeldAccessibleEvents() {
    auto& holding = EventHandler::Instance().held;
    const auto it = std::find(holding.rbegin(), holding.rend(), window_);
    if (it != holding.rend()) holding.erase(std::next(it).base());
    holding.erase(std::remove(holding.begin(), holding.end(), nullptr), holding.end());
    // Told through the handler, so a life around this one holds them in turn.
    if (window_ && wasShown_ && window_->isVisible()) tellChanges();
}

HeldAccessibleEvents::Reading HeldAccessibleEvents::ReadingOf(QWidget* control) {
    Reading reading;
    reading.control = control;
    reading.shown = control->isVisible();
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control)) {
        reading.name = a->text(QAccessible::Name);
        reading.description = a->text(QAccessible::Description);
        reading.value = a->text(QAccessible::Value);
    }
    // A box's text; a label's is told by its name.
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) reading.text = edit->text();
    return reading;
}

void HeldAccessibleEvents::tellChanges() const {
    auto tell = [](QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); };
    for (const Reading& was : before_) {
        QWidget* control = was.control;
        if (!control) continue;
        const Reading now = ReadingOf(control);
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

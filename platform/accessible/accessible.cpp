#include "platform/accessible/accessible.h"

#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "platform/windows/accessibility.h"

namespace orv {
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

// Whether an assistive technology listens, as the toolkit last told its change, and what
// waits for one to.
class Listening : public QAccessible::ActivationObserver {
  public:
    static Listening& Instance() {
        static Listening* listening = new Listening;  // the toolkit keeps it to the end
        return *listening;
    }

    bool active = false;

    void wait(QObject* context, std::function<void()> then) {
        std::erase_if(waiting_, [](const auto& w) { return !w.first; });
        waiting_.emplace_back(context, std::move(then));
    }

    void accessibilityActiveChanged(bool now) override {
        active = now;
        if (!now) return;
        // What runs may wait again.
        for (auto& [context, then] : std::exchange(waiting_, {}))
            if (context) then();
    }

  private:
    Listening() : active(QAccessible::isActive()) { QAccessible::installActivationObserver(this); }
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

// What the windows call: this part's sections and its handler.
class Windows : public WindowAccessibility {
  public:
    void WindowMade() override { TellNoChangesOfHiddenControls(); }
    std::unique_ptr<Section> Unheard() override { return std::make_unique<UnheardSection>(); }
    std::unique_ptr<Section> Held(QWidget* window) override {
        return std::make_unique<HeldSection>(window);
    }

  private:
    struct UnheardSection : Section {
        UnheardAccessibleEvents unheard;
    };
    struct HeldSection : Section {
        explicit HeldSection(QWidget* window) : held(window) {}
        HeldAccessibleEvents held;
    };
};

}  // namespace

void UseOwnAccessibleInterfaces() {
    UseListAccessible();
    UseLineEditAccessible();
    UseLineAccessible();
    UseSubWindowAccessible();
    UseGridWindowAccessible();
    static Windows* windows = new Windows;  // the windows call it to the end
    SetWindowAccessibility(windows);
    Listening::Instance();
}

void TellNoChangesOfHiddenControls() { EventHandler::Instance().install(); }

bool AssistiveTechnologyListens() {
    return Listening::Instance().active || QAccessible::isActive();
}

void WhenAssistiveTechnologyListens(QObject* context, std::function<void()> then) {
    if (AssistiveTechnologyListens())
        then();
    else
        Listening::Instance().wait(context, std::move(then));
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

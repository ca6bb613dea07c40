/*
 * Defines the Qt backend's message and file dialogs, the process-wide backend holder, and the
 * helpers they use. Each Qt dialog is parented to DialogOwner() and framed by UseDialogFrame.
 * MsgBox and CommonDialog go through Backend(), which builds a QtBackend on first use unless
 * SetBackend put another in its place. ShowMessageBox builds and runs the box, and AnswerOf reads
 * which button was clicked. QtNameFilters and PrepareFileDialog turn a description|pattern filter
 * into the file dialog's settings.
 */
#include "platform/dialogs/dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

#include "platform/dialogs/qt_backend.h"
#include "platform/window_manager/dialog_frame.h"

namespace orv {
namespace {

// A message box whose Escape key and close box answer none of its buttons: Qt would take
// the No of a Yes/No box for them.
class QuestionBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    // Escape rejects the box with no button clicked, which AnswerOf turns into Cancel rather than
    // No.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    // Goes to QDialog past QMessageBox, so the close box rejects the box without any button taken
    // as clicked.
    void closeEvent(QCloseEvent* e) override { QDialog::closeEvent(e); }
};

// Process-wide holder of the current backend; it stays empty until Backend() or SetBackend fills
// it.
std::unique_ptr<PlatformBackend>& backendSlot() {
    static std::unique_ptr<PlatformBackend> slot;
    return slot;
}

}  // namespace

MsgAnswer QtBackend::messageBox(const QString& text, MsgStyle style, const QString& title) {
    return ShowMessageBox(text, style, title, DialogOwner());
}

std::optional<QString> QtBackend::openFileName(const QString& title, const QString& filter,
                                               int filterIndex, const QString& fileName) {
    return run(QFileDialog::AcceptOpen, title, filter, filterIndex, fileName);
}

std::optional<QString> QtBackend::saveFileName(const QString& title, const QString& filter,
                                               int filterIndex, const QString& fileName) {
    return run(QFileDialog::AcceptSave, title, filter, filterIndex, fileName);
}

std::optional<QString> QtBackend::run(QFileDialog::AcceptMode mode, const QString& title,
                                      const QString& filter, int filterIndex,
                                      const QString& fileName) {
    // A cancel or an empty selection gives no name; otherwise the first selected file is returned.
    QFileDialog dialog(DialogOwner(), title);
    UseDialogFrame(dialog);
    PrepareFileDialog(dialog, mode == QFileDialog::AcceptSave, filter, filterIndex, fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::unique_ptr<PlatformBackend> MakeQtBackend() { return std::make_unique<QtBackend>(); }

PlatformBackend& Backend() {
    auto& slot = backendSlot();
    if (!slot) slot = MakeQtBackend();
    return *slot;
}

// Hands back the previous backend so a caller can restore it; passing null makes the next
// Backend() build a Qt backend.
std::unique_ptr<PlatformBackend> SetBackend(std::unique_ptr<PlatformBackend> backend) {
    auto old = std::move(backendSlot());
    backendSlot() = std::move(backend);
    return old;
}

MsgAnswer MsgBox(const QString& text, MsgStyle style, const QString& title) {
    return Backend().messageBox(text, style, title);
}

MsgAnswer ShowMessageBox(const QString& text, MsgStyle style, const QString& title, QWidget* parent,
                         const std::function<void(QMessageBox&)>& opening) {
    // A plain Ok box has no icon; every other style shows a warning icon.
    QuestionBox box(style == MsgStyle::Ok ? QMessageBox::NoIcon : QMessageBox::Warning, title, text,
                    QMessageBox::NoButton, parent);
    UseDialogFrame(box);
    // `opening` runs after the buttons are added and before the modal loop starts.
    const auto run = [&] {
        if (opening) opening(box);
        box.exec();
    };
    switch (style) {
        case MsgStyle::Ok:
        case MsgStyle::OkExclamation:
            box.addButton(QMessageBox::Ok);
            run();
            // An Ok box answers Ok however it was closed.
            return MsgAnswer::Ok;
        case MsgStyle::YesNoExclamation:
        case MsgStyle::YesNoCancelExclamation:
            break;
    }
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    if (style == MsgStyle::YesNoCancelExclamation) box.addButton(QMessageBox::Cancel);
    // Yes is the default button, so Return answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    run();
    return AnswerOf(box);
}

MsgAnswer AnswerOf(const QMessageBox& box) {
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        // Cancel, and a box closed with no button clicked (as by Escape or the close box), both
        // give Cancel.
        default:
            return MsgAnswer::Cancel;
    }
}

// Example: "Text|*.txt; *.log|All|*.*" gives "Text (*.txt *.log)" and "All (*)"; a trailing
// description with no patterns after it is dropped.
QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        }
        out << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(QLatin1Char(' ')));
    }
    return out;
}

void PrepareFileDialog(QFileDialog& dialog, bool save, const QString& filter, int filterIndex,
                       const QString& fileName) {
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own question before overwriting.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // An entry reads as its description alone; set before the entries are.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = QtNameFilters(filter);
    dialog.setNameFilters(filters);
    // The index counts from 1; an index out of range leaves the first filter selected.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(filterIndex - 1));
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    // A name typed in full and taken with Return leaves its completions' list open, with no
    // window under it: it would keep the keyboard, and with it no window would be active
    // again, shown so or told so to a screen reader. The list goes with the dialog.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
        // With no list up there is none to close; a completer asked for its list makes one.
        if (!QApplication::activePopupWidget()) return;
        for (const QCompleter* completer : dialog.findChildren<QCompleter*>())
            if (completer->popup() && completer->popup()->isVisible()) completer->popup()->hide();
    });
}

bool CommonDialog::ShowOpen() {
    // FileName is replaced only when the dialog gives a name.
    auto name = Backend().openFileName(DialogTitle, Filter, FilterIndex, FileName);
    if (!name) return false;
    FileName = *name;
    return true;
}

bool CommonDialog::ShowSave() {
    auto name = Backend().saveFileName(DialogTitle, Filter, FilterIndex, FileName);
    if (!name) return false;
    FileName = *name;
    return true;
}

// The current printer is the chosen one while it is still installed, otherwise the default; only
// an accepted choice is stored on the backend.
bool CommonDialog::ShowPrinter() {
    PlatformBackend& backend = Backend();
    const QStringList printers = backend.installedPrinters();
    QString current = PrinterToUse(backend.chosenPrinter, printers);
    if (current.isEmpty()) current = backend.defaultPrinter();
    const std::optional<QString> chosen = backend.printerSetup(printers, current);
    if (!chosen) return false;
    backend.chosenPrinter = *chosen;
    return true;
}

}  // namespace orv

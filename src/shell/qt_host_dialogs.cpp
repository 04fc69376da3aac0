#include "shell/qt_host.h"

#include "base/display_name.h"
#include "shell/file/file_dialog.h"
#include "shell/file/native_path.h"
#include "shell/normal_cursor.h"

#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace pix {

namespace {

// The window manager cuts a title wider than its window ("入力し… ～255)" would hide the range
// to respect): the text field, which the box's fixed layout follows, gets room for the title
// in a bold face beside the title bar's icon and buttons, and for the prompt.
void widenForTitleAndPrompt(QInputDialog& dialog, QLineEdit& edit) {
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    // Ten line heights stand for the icon and buttons. With a title 200 wide and 20 high this is
    // 200 + 10 * 20 = 400; if the prompt takes 150 and the side margins are 9 each, the field gets
    // at least 400 - 18 = 382.
    const int titleBar = title.horizontalAdvance(dialog.windowTitle()) + 10 * title.height();
    const int prompt = dialog.fontMetrics().horizontalAdvance(dialog.labelText());
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    edit.setMinimumWidth(std::max(titleBar, prompt) - margins.left() - margins.right());
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// A box closed without a button answers what its most cautious button would.
MessageAnswer answerFor(int button, MessageButtons buttons) {
    // The button pressed decides by itself. Only a result that is none of these four goes on to
    // the second switch, where the set of buttons decides: No for a yes or no question, Cancel
    // where there is one, otherwise Ok.
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    }
    switch (buttons) {
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

// The program's message box. A question without キャンセル is answered only by one of its
// two buttons: Qt would take Esc or the close button for いいえ, and one key would then lose
// every change.
class ProgramMessageBox : public QMessageBox {
  public:
    // answerOnly_ is set for YesNo alone. Boxes with Cancel or just OK keep Qt's own handling of
    // Esc and the close button.
    ProgramMessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                      MessageButtons buttons, QWidget* parent)
        : QMessageBox(qtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                      qtButtons(buttons), parent),
          answerOnly_(buttons == MessageButtons::YesNo) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Swallowed before QMessageBox sees it, as the base class would turn the key into a button
        // press.
        if (answerOnly_ && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // An ignored close event leaves the box open, and exec() goes on waiting for a button.
        if (answerOnly_)
            event->ignore();
        else
            QMessageBox::closeEvent(event);
    }

  private:
    bool answerOnly_;
};

} // namespace

std::optional<std::vector<std::string>> QtHost::openFiles(const OpenFilesRequest& request) {
    beforeDialog();
    const NormalCursor cursor;
    PictureFileDialog dialog(window_, request.filters, request.initialFolder, settings_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::string> paths;
    for (const QString& path : dialog.selectedFiles())
        paths.push_back(nativePath(path));
    return paths;
}

std::optional<std::string> QtHost::saveFile(const SaveFileRequest& request) {
    beforeDialog();
    const NormalCursor cursor;
    PictureFileDialog dialog(window_, request.filters, request.initialFolder, settings_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // Proposed as the tabs show it; the answer names the file of those bytes again.
    dialog.selectFile(QString::fromStdString(displayName(request.fileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return nativePath(dialog.selectedFiles().first());
}

std::optional<std::string> QtHost::inputQuery(const std::string& caption, const std::string& prompt,
                                              const std::string& text) {
    beforeDialog();
    const NormalCursor cursor;
    QInputDialog dialog(window_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(text));
    // Runs after the caption and prompt are set, since the width is measured from both. The text
    // is selected so that typing replaces it.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->selectAll();
        widenForTitleAndPrompt(dialog, *edit);
    }
    // Accepting an empty field returns an empty string, which callers can tell from the nullopt of
    // a cancelled dialog.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

MessageAnswer QtHost::messageBox(const std::string& text, const std::string& title,
                                 MessageIcon icon, MessageButtons buttons) {
    beforeDialog();
    const NormalCursor cursor;
    ProgramMessageBox box(text, title, icon, buttons, window_);
    // Enter presses this button, so both kinds of question are answered Yes by it.
    box.setDefaultButton(buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    return answerFor(box.exec(), buttons);
}

} // namespace pix

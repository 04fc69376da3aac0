/*
 * Stands in for the user, clipboard and printer: a call is typically recorded first and then
 * answered from a queue or field the test filled beforehand. Dialog answers are used up in order,
 * one per call, while the clipboard fields and printFailure stay until changed.
 */
#include "support/scripted_host.h"

#include "base/error.h"

namespace pix {

namespace {

template <class T> T takeFront(std::deque<T>& queue, const T& fallback) {
    if (queue.empty())
        return fallback;
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

} // namespace

std::optional<std::vector<std::string>> ScriptedHost::openFiles(const OpenFilesRequest& request) {
    openRequests.push_back(request);
    // The fallback is an empty optional, which means cancel; a test can also queue one to cancel a
    // particular call.
    return takeFront(openAnswers, std::optional<std::vector<std::string>>());
}

std::optional<std::string> ScriptedHost::saveFile(const SaveFileRequest& request) {
    saveRequests.push_back(request);
    return takeFront(saveAnswers, std::optional<std::string>());
}

std::optional<std::string> ScriptedHost::inputQuery(const std::string& caption,
                                                    const std::string& prompt,
                                                    const std::string& text) {
    inputs.push_back({caption, prompt, text});
    return takeFront(inputAnswers, std::optional<std::string>());
}

MessageAnswer ScriptedHost::messageBox(const std::string& text, const std::string& title,
                                       MessageIcon icon, MessageButtons buttons) {
    messages.push_back({text, title, icon, buttons});
    // Runs after the message is recorded and before the answer is taken, so the hook can look at
    // the message and still queue its answer.
    if (onMessage)
        onMessage();
    const MessageAnswer fallback =
        buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    return takeFront(messageAnswers, fallback);
}

// The offer is a flag of its own, not derived from clipboardContent, so a test sets both.
bool ScriptedHost::clipboardHasPicture() {
    ++clipboardTests;
    return clipboardPictureOffered;
}

Picture ScriptedHost::clipboardPicture() {
    return clipboardContent;
}

// Stores a copy of the bitmap, so the picture must have one. clipboardContent stays as it was: a
// later clipboardPicture does not return what was written here.
void ScriptedHost::setClipboardPicture(const Picture& picture) {
    clipboardWrites.push_back(*picture.bitmap());
}

void ScriptedHost::clearClipboard() {
    clipboardPictureOffered = false;
    clipboardContent = Picture();
}

bool ScriptedHost::showOptionsDialog(OptionsDialogState& dialog) {
    // Copied before the answer runs, so the record shows the dialog as it opened and not as
    // edited.
    optionsDialogs.push_back(dialog);
    if (optionsAnswers.empty())
        return false;
    // Taken off the queue before it runs, so it is used up even if it throws.
    const auto answer = std::move(optionsAnswers.front());
    optionsAnswers.pop_front();
    return answer(dialog);
}

std::optional<DeviceArea> ScriptedHost::choosePrinter() {
    ++printDialogs;
    return takeFront(printerAnswers, std::optional<DeviceArea>());
}

void ScriptedHost::printPicture(const Picture& picture, const PrintRect& area) {
    // Throws before recording, so printed holds only the jobs that went through.
    if (printFailure)
        throw Error(*printFailure);
    printed.push_back({picture, area});
}

// Only the size follows the request; the vector image is not drawn.
Bitmap ScriptedHost::renderVector(const VectorImage&, int width, int height) {
    return Bitmap(width, height, PixelFormat::Bgr24);
}

} // namespace pix

#pragma once

#include "app/host.h"
#include "app/options/options_dialog_state.h"
#include "app/options/version_dialog_content.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pix {

// A host for tests: records every call with its exact texts and answers from queues. An
// empty queue answers "cancel" (or OK for a plain message box).
class ScriptedHost : public Host {
  public:
    struct Message {
        std::string text, title;
        MessageIcon icon;
        MessageButtons buttons;
        friend bool operator==(const Message&, const Message&) = default;
    };
    struct Input {
        std::string caption, prompt, text;
        friend bool operator==(const Input&, const Input&) = default;
    };

    // Answers, taken from the front.
    std::deque<std::optional<std::vector<std::string>>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<std::optional<std::string>> inputAnswers;
    std::deque<MessageAnswer> messageAnswers;
    bool clipboardPictureOffered = false;
    Picture clipboardContent;
    ScreenSize screen{1920, 1080, 508, 286};
    // Each acts on an options dialog as a person would and says whether OK was pressed.
    std::deque<std::function<bool(OptionsDialogState&)>> optionsAnswers;
    // The printer the print dialog answers with; nullopt cancels it.
    std::deque<std::optional<DeviceArea>> printerAnswers;
    // When set, printing fails with this message.
    std::optional<std::string> printFailure;
    // When set, runs as each message box comes, to see the window as it stands then.
    std::function<void()> onMessage;

    // What was asked.
    std::vector<OpenFilesRequest> openRequests;
    std::vector<SaveFileRequest> saveRequests;
    std::vector<Input> inputs;
    std::vector<Message> messages;
    std::vector<Bitmap> clipboardWrites;
    std::vector<int> openingRows; // each report of rows decoded while opening
    int clipboardTests = 0;
    int printDialogs = 0;
    struct Printed {
        Picture picture;
        PrintRect area;
    };
    std::vector<Printed> printed;
    int closeRequests = 0;
    std::vector<OptionsDialogState> optionsDialogs; // each as it opened
    std::vector<VersionDialogContent> versionDialogs;

    std::optional<std::vector<std::string>> openFiles(const OpenFilesRequest& request) override;
    std::optional<std::string> saveFile(const SaveFileRequest& request) override;
    std::optional<std::string> inputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& text) override;
    MessageAnswer messageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons) override;
    void showOpeningRows(const Bitmap&, int rows) override { openingRows.push_back(rows); }
    bool clipboardHasPicture() override;
    Picture clipboardPicture() override;
    void setClipboardPicture(const Picture& picture) override;
    void clearClipboard() override;
    ScreenSize screenSize() override { return screen; }
    std::optional<DeviceArea> choosePrinter() override;
    void printPicture(const Picture& picture, const PrintRect& area) override;
    Bitmap renderVector(const VectorImage& vector, int width, int height) override;
    void requestClose() override { ++closeRequests; }
    bool showOptionsDialog(OptionsDialogState& dialog) override;
    void showVersionDialog(const VersionDialogContent& content) override {
        versionDialogs.push_back(content);
    }
};

} // namespace pix

#pragma once

#include "app/host.h"

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace pix {

class IniFile;

// The host with real Qt dialogs, clipboard and screen. Dialogs are modal to the window, and
// the window is drawn from its model before each one opens.
class QtHost : public Host {
  public:
    QtHost();
    ~QtHost() override;

    // window: parent of the dialogs and the one to close; drawModel: brings it up to date.
    void attach(QWidget* window, std::function<void()> drawModel);
    // Where the open and save dialogs keep the size a person gives them.
    void keepDialogSizesIn(IniFile* settings) { settings_ = settings; }

    std::optional<std::vector<std::string>> openFiles(const OpenFilesRequest& request) override;
    std::optional<std::string> saveFile(const SaveFileRequest& request) override;
    std::optional<std::string> inputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& text) override;
    MessageAnswer messageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons) override;
    bool clipboardHasPicture() override;
    Picture clipboardPicture() override;
    void setClipboardPicture(const Picture& picture) override;
    void clearClipboard() override;
    ScreenSize screenSize() override;
    std::optional<DeviceArea> choosePrinter() override;
    void printPicture(const Picture& picture, const PrintRect& area) override;
    void showOpeningRows(const Bitmap& picture, int rows) override;
    Bitmap renderVector(const VectorImage& vector, int width, int height) override;
    void requestClose() override;
    bool showOptionsDialog(OptionsDialogState& dialog) override;
    void showVersionDialog(const VersionDialogContent& content) override;

  private:
    void beforeDialog();

    QWidget* window_ = nullptr;
    std::function<void()> drawModel_;
    IniFile* settings_ = nullptr;
    // Made at the first print, so the dialog remembers its choices from one print to the next.
    std::unique_ptr<QPrinter> printer_;
};

} // namespace pix

#pragma once

#include "image/picture.h"
#include "pages/print_geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace pix {

class OptionsDialogState;
struct VersionDialogContent;

enum class MessageIcon { Error, Question, Warning, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// One entry of a file dialog's type list: the text shown and its patterns ("*.jpg;*.jpeg").
struct FileFilter {
    std::string text;
    std::string patterns;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

struct OpenFilesRequest {
    std::vector<FileFilter> filters;
    std::string initialFolder;
};

struct SaveFileRequest {
    std::string title;
    std::vector<FileFilter> filters;
    std::string initialFolder;
    std::string fileName;         // proposed name, without folder
    std::string defaultExtension; // appended, without dot, to a name typed without one
};

using ScreenSize = DeviceArea;

// Everything the window model needs of a person or of the system. Calls are synchronous, like
// modal dialogs; the shell draws the model before each one.
class Host {
  public:
    virtual ~Host() = default;

    // Full paths in the dialog's order; nullopt when the user cancels.
    virtual std::optional<std::vector<std::string>> openFiles(const OpenFilesRequest& request) = 0;
    // The full path chosen; nullopt when the user cancels.
    virtual std::optional<std::string> saveFile(const SaveFileRequest& request) = 0;
    // The edited text on OK; nullopt on cancel or when the box is closed.
    virtual std::optional<std::string>
    inputQuery(const std::string& caption, const std::string& prompt, const std::string& text) = 0;
    virtual MessageAnswer messageBox(const std::string& text, const std::string& title,
                                     MessageIcon icon, MessageButtons buttons) = 0;

    // Whether the clipboard offers a picture that can be pasted (a bitmap or an SVG).
    virtual bool clipboardHasPicture() = 0;
    // The clipboard's picture by the same rule; empty when there is none any more. Throws
    // pix::Error when it cannot be read (damaged, or larger than a picture may be).
    virtual Picture clipboardPicture() = 0;
    // Puts a bitmap picture on the clipboard, with the colour profile its metadata holds; its
    // pixels are shared, never copied.
    virtual void setClipboardPicture(const Picture& picture) = 0;
    // Leaves the clipboard empty.
    virtual void clearClipboard() = 0;

    virtual ScreenSize screenSize() = 0;
    // Shows the print dialog; the chosen printer's printable area, or nullopt on cancel.
    virtual std::optional<DeviceArea> choosePrinter() = 0;
    // Prints one page on the printer chosen last: the picture stretched into area. Throws
    // pix::Error when the printer or the print system fails.
    virtual void printPicture(const Picture& picture, const PrintRect& area) = 0;
    // The top rows of a picture being opened, as they are decoded, to be painted at the
    // picture's own size before the open ends; only a look ahead: the window's state changes
    // when the command is done.
    virtual void showOpeningRows(const Bitmap& picture, int rows) = 0;
    // Draws a vector picture into a 24-bit bitmap of the given size.
    virtual Bitmap renderVector(const VectorImage& vector, int width, int height) = 0;

    // Asks the main window to close, as its close box does; the close then arrives as an event.
    virtual void requestClose() = 0;

    // The modal options dialog over dialog, whose setters every change goes through; true
    // when it closed with OK, false on cancel or its close button.
    virtual bool showOptionsDialog(OptionsDialogState& dialog) = 0;
    // The modal version dialog.
    virtual void showVersionDialog(const VersionDialogContent& content) = 0;
};

} // namespace pix

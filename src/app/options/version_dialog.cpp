/*
 * Composes the version dialog's texts apart from showing them; the menu command only supplies the
 * memory figure and hands the result to the host.
 */
#include "app/options/version_dialog_content.h"
#include "app/window_model.h"
#include "base/text.h"
#include "base/version.h"
#include "io/memory_share.h"

namespace pix {

VersionDialogContent versionDialogContent(std::optional<int> availablePercent) {
    VersionDialogContent content;
    content.product = "Pixmoira ";
    content.version = std::string("Version ") + kVersion;
    content.notice = "(C) Pixmoira 開発者";
    content.contact = "pix@example.org";
    // Tests for presence, not for nonzero, so 0 still yields a "0%" line.
    if (availablePercent)
        content.freeResources = "残りｼｽﾃﾑﾘｿｰｽ :  　　" + intToStr(*availablePercent) + "%";
    return content;
}

void WindowModel::N6Click() {
    host_.showVersionDialog(versionDialogContent(availableMemoryPercent()));
}

} // namespace pix

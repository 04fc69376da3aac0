/*
 * Lays out the version box at fixed places from the texts in a VersionDialogContent. Everything
 * happens in the constructor: the texts are copied into the widgets, so the content is not needed
 * afterwards, and the OK button closes the dialog.
 */
#include "shell/options/version_dialog.h"

#include "shell/program_icon.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pix {

namespace {

const QColor kTeal(0, 128, 128);

// Sizes the label to its text, so callers give only the top left corner. Changing the font
// afterwards calls for another adjustSize().
QLabel* label(QWidget* parent, const char* name, const std::string& text, QPoint place) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setObjectName(name);
    label->move(place);
    label->adjustSize();
    return label;
}

} // namespace

VersionDialog::VersionDialog(QWidget* parent, const VersionDialogContent& content)
    : QDialog(parent) {
    setObjectName("Form3");
    setWindowTitle(QStringLiteral("Version情報"));
    setFixedSize(209, 166);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel2");
    panel->setGeometry(17, 18, 34, 34);
    // A plain child widget does not paint its palette's window colour unless this is on, and the
    // teal would not show.
    panel->setAutoFillBackground(true);
    QPalette panelColours = panel->palette();
    panelColours.setColor(QPalette::Window, kTeal);
    panel->setPalette(panelColours);
    auto* icon = new QLabel(panel);
    icon->setObjectName("Image1");
    // A 32 pixel icon at (1, 1) in the 34 pixel panel leaves a teal edge one pixel wide.
    icon->setGeometry(1, 1, 32, 32);
    icon->setPixmap(programIcon().pixmap(32, 32));

    QLabel* name = label(this, "Label1", content.product, {64, 24});
    QFont nameFont(QStringLiteral("serif"));
    nameFont.setStyleHint(QFont::Serif);
    nameFont.setBold(true);
    nameFont.setPixelSize(17);
    name->setFont(nameFont);
    // The first size was measured in the default font; the larger bold one would be cut without
    // this.
    name->adjustSize();
    label(this, "Label2", content.version, {80, 48});
    label(this, "Label3", content.notice, {80, 64});

    auto* contact = new QLineEdit(QString::fromStdString(content.contact), this);
    contact->setObjectName("Edit1");
    contact->setGeometry(81, 80, 114, 13);
    contact->setFrame(false);
    contact->setReadOnly(true);
    contact->setTextMargins(0, 0, 0, 0);
    contact->setStyleSheet(QStringLiteral("QLineEdit { color: teal; background: transparent;"
                                          " padding: 0; }"));
    // The cursor starts at the end of the text, which would scroll a contact wider than the field
    // past its beginning.
    contact->setCursorPosition(0);

    auto* rule = new QFrame(this);
    rule->setObjectName("Panel1");
    rule->setGeometry(8, 104, 194, 2);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    label(this, "Label5", content.freeResources, {24, 112});

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button1");
    ok->setGeometry(72, 131, 65, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace pix

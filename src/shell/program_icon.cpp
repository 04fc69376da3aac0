#include "shell/program_icon.h"

#include "shell/program_icon_svg.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace pix {

QIcon programIcon() {
    // Drawn here rather than through an icon engine plugin, which may not be installed.
    QSvgRenderer renderer{QByteArray(kProgramIconSvg)};
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace pix

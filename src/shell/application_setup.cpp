#include "shell/application_setup.h"

#include "io/kept_memory.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace pix {

void setUpApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("Pixmoira"));
    // Qt's own buttons read OK, キャンセル, はい, いいえ.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    // Commands on a big picture reuse the buffers of the pictures they replace.
    keepFreedBuffers(true);
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSize(9);
    QApplication::setFont(font);
}

} // namespace pix

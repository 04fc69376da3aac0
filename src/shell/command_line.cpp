#include "shell/command_line.h"

#include "base/version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace pix {

namespace {

void describe(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(QStringLiteral("Pixmoira"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    parser.setApplicationDescription(
        QStringLiteral("Pixmoira: a tabbed JPEG and BMP viewer and editor.\n"
                       "Files named here open as pages, as dropped files do; while Pixmoira "
                       "runs, they go to its window."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("JPEG and BMP files to open, at most ten."),
                                 QStringLiteral("[files...]"));
}

} // namespace

void answerInformationOptions(int argc, char** argv) {
    const QCoreApplication probe(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    // Unknown options (Qt's own among them) are judged later, by the real application.
    parser.parse(probe.arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

QStringList commandLineFiles(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    parser.process(arguments);
    QStringList files;
    for (const QString& file : parser.positionalArguments())
        files << QFileInfo(file).absoluteFilePath();
    return files;
}

} // namespace pix

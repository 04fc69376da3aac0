#pragma once

#include <QStringList>

namespace pix {

// Answers --help and --version on the terminal and ends the program; anything else returns.
// Runs before the application object, so it needs no display.
void answerInformationOptions(int argc, char** argv);

// The files named in arguments (the program's name first) as whole paths, in the order given.
// An unknown option ends the program with a message on the terminal.
QStringList commandLineFiles(const QStringList& arguments);

} // namespace pix

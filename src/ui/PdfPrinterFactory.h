#pragma once

// Qt-free: the PDF helper program (src/app/PrintMain.cpp) reaches the Qt printer through this
// header.
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Printer.h"

namespace quorvane {

// A printer that draws the printout in its chosen fixed-pitch face into a PDF document and, at
// EndDoc, replaces the file at path with it through fs; failed() tells whether that worked.
// Makes an application object on the offscreen platform when the program has none.
std::unique_ptr<Printer> makePdfPrinter(FileSystem& fs, const std::string& path);

}  // namespace quorvane

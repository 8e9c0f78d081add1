#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/Printer.h"

namespace quorvane::cli {

// The path of the program that draws PDF printouts with the Qt printer (quorvane-print), found
// from this program's own file: in the build folder and where the programs are installed, it
// lies at the same place relative to quorvane-cli.
std::string pdfHelperPath();

// The path of a helper program given relative to the folder of this program's own file, or
// empty when this program's path is unknown.
std::string helperProgramPath(const std::string& relative);

// A printer that keeps the printout's pages and, at EndDoc, has the PDF helper program draw
// them in the chosen face and size into the PDF file at path, which is replaced whole or left as
// it was; failed() then tells whether that worked. Why the helper could not be run goes to err.
std::unique_ptr<Printer> makePdfPrinter(const std::string& path, std::ostream& err);

}  // namespace quorvane::cli

#pragma once

#include <QString>
#include <string>

namespace quorvane {

// The program's texts are UTF-8 strings; the windows show them as QStrings.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace quorvane

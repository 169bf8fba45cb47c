// The console's message for a printer write that failed with an errno,
// shared by every kind of printer port.
#pragma once

#include <string_view>

namespace quorvex {

std::string_view printerErrorMessage(int error);

}  // namespace quorvex

#include "printer/printer_errors.h"

#include <cerrno>

#include "console/messages.h"

namespace quorvex {

std::string_view printerErrorMessage(int error) {
  switch (error) {
    case ENOSPC: return message::outOfPaper;
    case EIO: return message::deviceFault;
    case EBUSY:
    case EAGAIN:
    case ETIMEDOUT: return message::deviceTimeout;
    default: return message::deviceIoError;
  }
}
}  // namespace quorvex

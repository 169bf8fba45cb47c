/*
 * Holds one process-wide callback for waits to run; without one, they get -1.
 */
#include "io/wait_notice.h"

namespace quorvex {

namespace {

WaitNotice installedNotice;

}  // namespace

void setWaitNotice(WaitNotice notice) { installedNotice = std::move(notice); }

int runWaitNotice() { return installedNotice ? installedNotice() : -1; }

}  // namespace quorvex

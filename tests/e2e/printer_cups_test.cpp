// The printed copy through a real spooler: a private CUPS server on
// 127.0.0.1 with a raw queue, fed by QUORVEX_PRINTER="|lp ... -o raw".
//
// A raw queue has no filters, and CUPS writes a file: device only from
// the last filter, so a raw queue's file: device stays empty. The queue's
// device is therefore a tiny backend of the server's own that appends
// each job to a file, as a printer on a port would take it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "printer_outputs_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using e2e::outputOf;
using e2e::printedSession;
using e2e::readFile;
using e2e::TempDir;

constexpr const char* cupsd = "/usr/sbin/cupsd";
constexpr const char* cupsPrograms = "/usr/lib/cups";

// A port on 127.0.0.1 that nothing listens on just now.
int freePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = -1;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(s);
  return port;
}

void writeFile(const std::string& path, const std::string& text, mode_t mode) {
  std::ofstream(path) << text;
  ::chmod(path.c_str(), mode);
}

// A CUPS server of the test's own: configuration, spool, cache, logs and
// programs in a temporary folder; stopped with all it started.
class PrivateCups {
 public:
  PrivateCups() {
    namespace fs = std::filesystem;
    // The server reads its folders as its own user.
    ::chmod((dir_ / "").c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "conf", "bin", "bin/backend"}) {
      fs::create_directories(dir_ / sub);
    }
    // The server's programs are the system's, and the one backend ours.
    for (const char* sub : {"daemon", "filter", "cgi-bin", "monitor", "notifier", "driver"}) {
      const std::string target = std::string(cupsPrograms) + "/" + sub;
      if (fs::exists(target)) fs::create_directory_symlink(target, dir_ / ("bin/" + std::string(sub)));
    }
    writeFile(dir_ / "bin/backend/appendfile",
              "#!/bin/sh\n"
              "# Appends each job to the file named by the device URI.\n"
              "[ $# -eq 0 ] && exit 0\n"
              "out=\"${DEVICE_URI#appendfile:}\"\n"
              "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n",
              0700);  // owned by the server's user and private: it runs as that user
    const std::string d = dir_ / "";
    writeFile(dir_ / "conf/cups-files.conf",
              "ServerRoot " + d + "conf\nRequestRoot " + d + "spool\nCacheDir " + d +
                  "cache\nStateDir " + d + "state\nTempDir " + d + "tmp\nErrorLog " + d +
                  "log/error_log\nAccessLog " + d + "log/access_log\nPageLog " + d +
                  "log/page_log\nServerBin " + d + "bin\nDataDir /usr/share/cups\nPrintcap " + d +
                  "printcap\nCreateSelfSignedCerts no\n",
              0644);
  }

  ~PrivateCups() { stop(); }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Starts the server and waits until it answers; "" or what went wrong.
  std::string start() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      port_ = freePort();
      writeFile(dir_ / "conf/cupsd.conf",
                "Listen 127.0.0.1:" + std::to_string(port_) + "\nListen " + (dir_ / "cups.sock") +
                    "\nServerName 127.0.0.1\nBrowsing Off\nWebInterface No\nLogLevel info\n"
                    "DefaultAuthType None\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                    "  </Limit>\n</Policy>\n",
                0644);
      const std::string conf = dir_ / "conf/cupsd.conf";
      const std::string files = dir_ / "conf/cups-files.conf";
      server_ = std::make_unique<testing::BackgroundProgram>(
          std::vector<std::string>{cupsd, "-f", "-c", conf, "-s", files});
      if (!server_->started()) return std::string("cannot start ") + cupsd;
      // Polled: the server gives no sign of its own when it is ready.
      const auto deadline = std::chrono::steady_clock::now() + 60s;
      while (std::chrono::steady_clock::now() < deadline) {
        if (outputOf("lpstat -h " + host() + " -r 2>&1").find("is running") != std::string::npos) {
          return "";
        }
        if (!server_->running()) break;  // it gave up (the port was taken?)
        std::this_thread::sleep_for(100ms);
      }
      stop();
    }
    return "the server did not answer; its log:\n" + readFile(dir_ / "log/error_log");
  }

  void stop() { server_.reset(); }

  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string path(const std::string& name) const { return dir_ / name; }
  std::string log() const { return readFile(dir_ / "log/error_log"); }

 private:
  TempDir dir_;
  std::unique_ptr<testing::BackgroundProgram> server_;
  int port_ = -1;
};

TEST(PrinterCups, TwoCasesAreTwoJobsWhoseBytesAreThePrintedCopies) {
  for (const char* program : {cupsd, "/usr/sbin/lpadmin", "/usr/bin/lp", "/usr/bin/lpstat"}) {
    ASSERT_EQ(::access(program, X_OK), 0) << program << " is missing: install cups and cups-client";
  }
  PrivateCups cups;
  const std::string failure = cups.start();
  ASSERT_EQ(failure, "");
  const std::string printed = cups.path("printed");
  const std::string added = outputOf("lpadmin -h " + cups.host() + " -p quorvex -v appendfile:" +
                                     printed + " -m raw -E 2>&1; echo status=$?");
  ASSERT_NE(added.find("status=0"), std::string::npos) << added << cups.log();

  const TempDir dir;
  const auto device = testing::runQuorvex(printedSession(2), {{"QUORVEX_PRINTER", dir / "device"}});
  ASSERT_EQ(device.status, 0) << device.err;
  const auto run = testing::runQuorvex(
      printedSession(2), {{"QUORVEX_PRINTER", "|lp -h " + cups.host() + " -d quorvex -o raw"}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  // Both jobs done: none left to print, two completed.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  std::string completed;
  while (std::chrono::steady_clock::now() < deadline) {
    completed = outputOf("lpstat -h " + cups.host() + " -W completed -o quorvex");
    const std::string waiting = outputOf("lpstat -h " + cups.host() + " -o quorvex");
    if (waiting.empty() && std::count(completed.begin(), completed.end(), '\n') == 2) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(std::count(completed.begin(), completed.end(), '\n'), 2) << completed << cups.log();
  EXPECT_EQ(readFile(printed), readFile(dir / "device"));
  cups.stop();
}

}  // namespace
}  // namespace quorvex

/*
 * Runs the tests' helper programs as child processes and gives the tests files and folders to
 * throw away. The openssl run is waited for to its end, while the Python web server lives as long
 * as its LocalServer object. The constructor reads the server's port from a pipe on the child's
 * standard output, and url() builds addresses from it. The destructors stop the server and remove
 * the scratch folder, so a folder being served should outlive its server.
 */
#include "local_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#ifndef SOLAR_SERVER_SCRIPT
#error "SOLAR_SERVER_SCRIPT must be defined by the build"
#endif

namespace quorvex::solar::testing {

namespace {

// Runs a program to its end; its exit status.
int run(std::vector<std::string> arguments) {
  const pid_t pid = fork();
  if (pid == 0) {
    // With all three streams on /dev/null the program cannot wait for typed input or write into
    // the test output.
    const int null = ::open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output that the
    // child copied from the test program.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  // A program ended by a signal has no exit status; 128 lets the caller see it as a failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

Certificate makeSelfSignedCertificate(const std::filesystem::path& folder) {
  Certificate made{folder / "certificate.pem", folder / "key.pem"};
  // -nodes leaves the key without a passphrase, so nothing has to be typed. The address is also
  // given as subjectAltName, where TLS clients look for an IP address.
  const int status = run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                          "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                          "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                          made.key.string(), "-out", made.certificate.string()});
  if (status != 0) throw std::runtime_error("openssl req failed with status " + std::to_string(status));
  return made;
}

LocalServer::LocalServer(const std::filesystem::path& root, const std::optional<Certificate>& tls)
    : tls_(tls.has_value()) {
  int ready[2];
  // Both ends close at exec, but the copy that dup2 makes on descriptor 1 stays open, so the
  // server holds just that one write end.
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> arguments{"python3", SOLAR_SERVER_SCRIPT, "--root", root.string()};
  if (tls) {
    arguments.insert(arguments.end(), {"--certificate", tls->certificate.string(), "--key",
                                       tls->key.string()});
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(ready[1], 1);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held this end open, read could not report end of file, and a server that died
  // at once would cost the whole deadline.
  close(ready[1]);
  // The server's first line says its port; long deadline for a busy machine.
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (line.find('\n') == std::string::npos) {
    // Worked out anew in each round, so a line arriving in pieces does not stretch the 60 seconds.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd wait{ready[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[64];
    const ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  // For "ready 40123" the 6 skips "ready " and atoi stops at the line end, giving 40123. Text
  // without a number gives 0 and counts as a failed start.
  if (line.rfind("ready ", 0) != 0 || (port_ = std::atoi(line.c_str() + 6)) <= 0) {
    // The destructor does not run for an object whose constructor throws, so the child has to be
    // stopped and reaped here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("the test server did not start: " + line);
  }
}

LocalServer::~LocalServer() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string LocalServer::url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

ScratchFolder::ScratchFolder() {
  // mkdtemp writes the chosen name over the six X in place, so it needs a string of its own that
  // it may change.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-solar-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports a failure without throwing, as a destructor must not let
  // an exception out.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace quorvex::solar::testing

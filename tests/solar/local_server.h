// The tests' own web server on 127.0.0.1 (solar_server.py), started on a
// free port and stopped with the object; and a self-signed certificate
// for it to speak https with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace quorvex::solar::testing {

struct Certificate {
  std::filesystem::path certificate;  // also the CA file that trusts it
  std::filesystem::path key;
};

// A certificate for 127.0.0.1 made by openssl in `folder`.
Certificate makeSelfSignedCertificate(const std::filesystem::path& folder);

class LocalServer {
 public:
  // Serves `root`; https with the certificate when given. Returns once the
  // server says it listens.
  explicit LocalServer(const std::filesystem::path& root,
                       const std::optional<Certificate>& tls = std::nullopt);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT/" + path (https with a certificate).
  std::string url(const std::string& path = "") const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool tls_ = false;
};

// A free folder under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
// The file's bytes; "" when it cannot be read.
std::string readFile(const std::filesystem::path& path);

}  // namespace quorvex::solar::testing

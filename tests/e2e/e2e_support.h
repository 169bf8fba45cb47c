// Small helpers shared by the end-to-end tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "guardian.h"

namespace quorvex::e2e {

// The typed lines as standard input, each ended by a newline.
inline std::string typed(const std::vector<std::string>& lines) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

// The transcript's rows.
inline std::vector<std::string> rows(const std::string& transcript) {
  std::vector<std::string> result;
  std::istringstream in(transcript);
  for (std::string row; std::getline(in, row);) result.push_back(row);
  return result;
}

// The last `count` rows (fewer when there are not so many).
inline std::vector<std::string> lastRows(const std::string& transcript, std::size_t count) {
  std::vector<std::string> all = rows(transcript);
  if (all.size() > count) all.erase(all.begin(), all.end() - static_cast<std::ptrdiff_t>(count));
  return all;
}

// A file's whole contents, bytes as they are ("" when it cannot be read).
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// A fresh directory under /tmp, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string name = "/tmp/quorvex-e2e-XXXXXX";
    if (!mkdtemp(name.data())) std::abort();
    path_ = name;
    testing::guardian::watchFolder(name);  // should the test be killed
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    testing::guardian::forgetFolder(path_.string());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace quorvex::e2e

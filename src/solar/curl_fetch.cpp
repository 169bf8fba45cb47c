// The download module: one URL over http or https with libcurl, opened by
// the program only when it downloads, so that no other run loads libcurl.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "solar/fetch_module.h"
#include "solar/outside_text.h"

#ifndef QUORVEX_VERSION
#error "QUORVEX_VERSION must be defined by the build"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// What collect shares with download: the bytes so far, their cap, and a flag for why it stopped,
// since libcurl itself reports only a failed write.
struct Body {
  std::string bytes;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  bool outOfMemory = false;
};

// Any return but `size` aborts the transfer: so does a body past the cap.
std::size_t collect(char* data, std::size_t one, std::size_t count, void* context) {
  Body& body = *static_cast<Body*>(context);
  const std::size_t size = one * count;
  // The bytes held never exceed maxBytes, so the subtraction cannot wrap. With a cap of 100 and 90
  // bytes held, a piece of 10 fits and one of 11 is refused.
  if (size > body.maxBytes - body.bytes.size()) {
    body.tooLarge = true;
    return 0;
  }
  // An exception must not pass through libcurl's C frames, so a failed append becomes a flag and
  // an aborted transfer.
  try {
    body.bytes.append(data, size);
  } catch (...) {
    body.outOfMemory = true;
    return 0;
  }
  return size;
}

// The response's header lines so far: libcurl stops at a line longer than
// CURL_MAX_HTTP_HEADER and says only "Out of memory", so the program says
// which line it was.
struct HeaderLines {
  int count = 0;
  bool ended = false;  // the blank line after them came
};

std::size_t countHeader(char* data, std::size_t one, std::size_t count, void* context) {
  HeaderLines& lines = *static_cast<HeaderLines*>(context);
  const std::size_t size = one * count;
  ++lines.count;
  lines.ended = size > 0 && size <= 2 && (data[0] == '\n' || data[0] == '\r');
  return size;
}

// The address's scheme in lower case; "" and libcurl's reason in `why`
// when its parser does not read the text as an address.
std::string schemeOf(const std::string& url, std::string* why = nullptr) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed) {
    if (why) *why = "out of memory";
    return "";
  }
  const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
  char* scheme = nullptr;
  if (code != CURLUE_OK || curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    if (why) *why = code != CURLUE_OK ? curl_url_strerror(code) : "no scheme";
    return "";
  }
  std::string result = scheme;
  curl_free(scheme);
  return result;
}

bool hasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

// Why a redirect to `next` (a server's Location header) is not followed,
// or "" when it may be. The header is quoted cut short; its control
// characters are escaped where the message is shown.
std::string redirectRefusal(const std::string& next, const std::string& scheme, int redirects,
                            int maxRedirects) {
  // Long enough for any address a mirror would give.
  const std::string shown = quorvex::solar::cutForMessage(next, 200);
  if (redirects == maxRedirects) {
    return "more than " + std::to_string(maxRedirects) + " redirects (the next to " + shown + ")";
  }
  if (hasControlCharacter(next)) {
    return "refused a redirect to " + shown + " (the address holds control characters)";
  }
  std::string why;
  const std::string nextScheme = schemeOf(next, &why);
  if (nextScheme.empty()) return "refused a redirect to " + shown + " (not an address: " + why + ")";
  if (scheme == "https" && nextScheme != "https") return "refused a redirect from https to " + shown;
  if (nextScheme != "http" && nextScheme != "https") {
    return "refused a redirect to " + shown + " (only http and https)";
  }
  return "";
}

std::string sizeText(std::size_t bytes) {
  constexpr std::size_t mebibyte = 1 << 20;
  // 4194304 gives "4 MiB"; 1500000 is no whole number of mebibytes and gives "1500000 bytes", so
  // the size shown is exact.
  if (bytes >= mebibyte && bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
  return std::to_string(bytes) + " bytes";
}

bool isTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

std::string describe(CURLcode code, const char* curlMessage, const Body& body,
                     const HeaderLines& headers) {
  if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return "too large: more than " + sizeText(body.maxBytes);
  }
  if (body.outOfMemory) return "out of memory";
  if (code == CURLE_OUT_OF_MEMORY && !curlMessage[0] && !headers.ended) {
    return "the response's header line " + std::to_string(headers.count + 1) +
           " is longer than " + std::to_string(CURL_MAX_HTTP_HEADER / 1024) + " KiB, libcurl's limit";
  }
  std::string message = curlMessage[0] ? curlMessage : curl_easy_strerror(code);
  message.erase(message.find_last_not_of(" \r\n") + 1);
  if (code == CURLE_OPERATION_TIMEDOUT) return "timed out: " + message;
  if (isTlsFailure(code)) return "TLS failure: " + message;
  if (code == CURLE_COULDNT_CONNECT) return "cannot connect: " + message;
  if (code == CURLE_COULDNT_RESOLVE_HOST) return "cannot find the host: " + message;
  return message;
}

// The body of the address, following redirects; false and the reason if
// the download fails.
bool download(const quorvex_fetch_request& request, std::string& out, std::string& reason) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  std::string url = request.url;
  std::string scheme = schemeOf(url);
  if (scheme != "http" && scheme != "https") {
    reason = "not an http or https address";
    return false;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) {
    reason = "cannot start libcurl";
    return false;
  }
  CURL* curl = handle.get();
  char curlMessage[CURL_ERROR_SIZE] = "";
  Body body;
  body.maxBytes = request.max_bytes;
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlMessage);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one at a time, so that each can be
  // checked against the rule that https never leads to http.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  HeaderLines headers;
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, countHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connect_timeout_ms);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stall_seconds);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts the decoded bytes
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "quorvex/" QUORVEX_VERSION);
  if (request.ca_file && request.ca_file[0]) curl_easy_setopt(curl, CURLOPT_CAINFO, request.ca_file);

  const auto deadline = Clock::now() + std::chrono::milliseconds(request.timeout_ms);
  for (int redirects = 0;; ++redirects) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      reason = "timed out after " + std::to_string(request.timeout_ms) + " ms";
      return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
    body.bytes.clear();
    headers = {};
    curlMessage[0] = '\0';
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
      reason = describe(code, curlMessage, body, headers);
      return false;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    if (status >= 300 && status < 400) curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    if (location) {
      const std::string next = location;
      reason = redirectRefusal(next, scheme, redirects, request.max_redirects);
      if (!reason.empty()) return false;
      url = next;
      scheme = schemeOf(next);
      continue;
    }
    if (status < 200 || status >= 300) {
      reason = "HTTP " + std::to_string(status);
      return false;
    }
    out = std::move(body.bytes);
    return true;
  }
}

void copyOut(const std::string& text, char* error, std::size_t size) {
  if (size == 0) return;
  // One byte is kept for the NUL, so a buffer of 1024 holds at most 1023 bytes of the reason; an
  // empty buffer has returned already, as size - 1 would wrap.
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(error, text.data(), length);
  error[length] = '\0';
}

int fetch(const quorvex_fetch_request* request, quorvex_fetch_body give, void* context, char* error,
          std::size_t errorSize) {
  // Nothing may be thrown across the module's C interface.
  try {
    std::string body;
    std::string reason;
    if (download(*request, body, reason)) {
      // The bytes live only until this function returns, so the receiver has to copy them during
      // the call.
      give(context, body.data(), body.size());
      return 0;
    }
    copyOut(reason, error, errorSize);
  } catch (...) {
    copyOut("out of memory", error, errorSize);
  }
  return 1;
}

int checkUrl(const char* url, char* error, std::size_t errorSize) {
  try {
    std::string why;
    if (!schemeOf(url, &why).empty()) return 0;
    copyOut(why, error, errorSize);
  } catch (...) {
    copyOut("out of memory", error, errorSize);
  }
  return 1;
}

constexpr quorvex_fetch_module module{QUORVEX_FETCH_ABI_VERSION, fetch, checkUrl};

}  // namespace

extern "C" __attribute__((visibility("default"))) const quorvex_fetch_module*
quorvex_solar_fetch_module(void) {
  return &module;
}

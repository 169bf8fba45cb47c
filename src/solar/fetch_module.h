/* The download module's interface: a C table of functions behind one
   symbol, so that the program opens the module (and libcurl with it) only
   when it downloads. Both sides include this header. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever the table or the request changes shape. */
#define QUORVEX_FETCH_ABI_VERSION 2

typedef struct quorvex_fetch_request {
  const char* url;          /* http:// or https:// */
  const char* ca_file;      /* NULL or "": the system's certificates */
  long timeout_ms;          /* the whole download, redirects included */
  long connect_timeout_ms;  /* each connection */
  long stall_seconds;       /* gives up when no byte arrives for this long */
  size_t max_bytes;         /* a longer body is refused */
  int max_redirects;        /* followed; never from https to http */
} quorvex_fetch_request;

/* Receives the body once the whole download has succeeded. */
typedef void (*quorvex_fetch_body)(void* context, const char* data, size_t size);

typedef struct quorvex_fetch_module {
  int abi_version;
  /* 0 when `body` was given the body; otherwise nonzero and the reason,
     NUL-terminated, in `error` (at most error_size bytes). */
  int (*fetch)(const quorvex_fetch_request* request, quorvex_fetch_body body, void* context,
               char* error, size_t error_size);
  /* 0 when libcurl's parser reads `url` as an address; otherwise nonzero
     and its reason in `error`, as for fetch. */
  int (*check_url)(const char* url, char* error, size_t error_size);
} quorvex_fetch_module;

/* The one symbol the module exports. */
#define QUORVEX_FETCH_MODULE_SYMBOL "quorvex_solar_fetch_module"
const quorvex_fetch_module* quorvex_solar_fetch_module(void);

#ifdef __cplusplus
}
#endif

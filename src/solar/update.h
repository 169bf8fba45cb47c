// `solar update`'s work: both files downloaded, checked, merged and kept.
#pragma once

#include <string>
#include <string_view>

#include "solar/fetch.h"
#include "solar/settings.h"
#include "solar/stored_table.h"

namespace quorvex::solar {

// The address of a file under the base address.
std::string fileUrl(std::string_view baseUrl, std::string_view fileName);

// Downloads both files through `fetch`, checks them and replaces the kept
// table with them, fetched at `now`. SolarError with the reason (the
// address and HTTP status or download fault, or the file, record and
// field at fault); the kept table is then untouched.
StoredTable updateSolarTable(const SolarSettings& settings, const FetchLimits& limits,
                             const Fetcher& fetch, TimePoint now);

}  // namespace quorvex::solar

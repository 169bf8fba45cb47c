// `solar update`'s work: both files downloaded, checked, merged and kept.
#pragma once

#include <string>
#include <string_view>

#include "solar/fetch.h"
#include "solar/table_sources.h"
#include "solar/stored_table.h"

namespace quorvex::solar {

// The address of a file under the base address.
std::string fileUrl(std::string_view baseUrl, std::string_view fileName);

// How many months after this one an update needs the table to cover, with
// this one: the months a case dated today asks for while the table is new
// (it is called old after 45 days, case/case_defaults.h).
inline constexpr int monthsAheadNeeded = 2;

// Downloads both files through `fetch`, checks them and replaces the kept
// table with them, fetched at `now`, when they cover `thisMonth` and the
// monthsAheadNeeded after it. SolarError with the reason (the address and
// HTTP status or download fault, the file, record and field at fault, or
// the months needed and those lacking); the kept table is then untouched.
StoredTable updateSolarTable(const SolarSettings& settings, const FetchLimits& limits,
                             const Fetcher& fetch, TimePoint now, Month thisMonth);

}  // namespace quorvex::solar

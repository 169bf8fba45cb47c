// Small feeds in the shapes the services serve, for the sky's tests, all
// before 2026-07-15 12:00 UTC (fixtures::now): the Kp of a storm that
// peaked at 6 the evening before, two noon fluxes, the effective sunspot
// number of both windows and two ionosondes, one with a position in texts.
#pragma once

#include <chrono>
#include <string>

namespace quorvex::sky::fixtures {

inline const std::chrono::sys_seconds now =
    std::chrono::sys_days{std::chrono::year{2026} / 7 / 15} + std::chrono::hours{12};
inline const char* const today = "2026-07-15T12:00";  // QUORVEX_TODAY

// The shape served until 2026: a header row, then rows of texts.
inline const std::string kpRows =
    "[[\"time_tag\",\"Kp\",\"a_running\",\"station_count\"],\n"
    "[\"2026-07-14 18:00:00.000\",\"5.33\",\"56\",\"8\"],\n"
    "[\"2026-07-14 21:00:00.000\",\"6.00\",\"80\",\"8\"],\n"
    "[\"2026-07-15 00:00:00.000\",\"4.67\",\"39\",\"8\"],\n"
    "[\"2026-07-15 03:00:00.000\",\"3.67\",\"22\",\"8\"],\n"
    "[\"2026-07-15 06:00:00.000\",\"2.67\",\"12\",\"8\"],\n"
    "[\"2026-07-15 09:00:00.000\",\"2.00\",\"7\",\"7\"]]\n";

// The shape served since: records with the same names as keys.
inline const std::string kpRecords =
    "[{\"time_tag\":\"2026-07-15T06:00:00\",\"Kp\":2.67,\"a_running\":12,\"station_count\":8},\n"
    " {\"time_tag\":\"2026-07-15T09:00:00\",\"Kp\":2.0,\"a_running\":7,\"station_count\":7}]\n";

inline const std::string flux =
    "[{\"time_tag\":\"2026-07-15T17:00:00\",\"frequency\":2800,\"flux\":151,"
    "\"reporting_schedule\":\"Morning\",\"avg_begin_date\":null,\"ninety_day_mean\":150,\"rec_count\":2},\n"
    " {\"time_tag\":\"2026-07-14T20:00:00\",\"frequency\":2800,\"flux\":152.3,"
    "\"reporting_schedule\":\"Noon\",\"avg_begin_date\":null,\"ninety_day_mean\":150,\"rec_count\":2},\n"
    " {\"time_tag\":\"2026-07-13T20:00:00\",\"frequency\":2800,\"flux\":149,"
    "\"reporting_schedule\":\"Noon\",\"avg_begin_date\":null,\"ninety_day_mean\":150,\"rec_count\":2}]\n";

inline const std::string essn =
    "{\"24h\":[{\"time\":\"2026-07-15T11:00:00\",\"ssn\":110.5,\"sfi\":150.1},"
    "{\"time\":\"2026-07-15T11:15:00\",\"ssn\":111.9,\"sfi\":151.0}],\n"
    " \"6h\":[{\"time\":\"2026-07-15T11:15:00\",\"ssn\":104.2,\"sfi\":147.0}]}\n";

inline const std::string stations =
    "[{\"cs\":100,\"fof2\":6.2,\"fof1\":null,\"md\":3.1,\"mufd\":19.22,"
    "\"time\":\"2026-07-15T11:45:00.000000\",\"source\":\"giro\",\"station\":{\"code\":\"MHJ45\","
    "\"name\":\"Millstone Hill\",\"latitude\":\"42.6\",\"longitude\":\"288.5\",\"giro\":true}},\n"
    " {\"cs\":-1,\"fof2\":null,\"md\":null,\"mufd\":null,\"time\":\"2026-07-15T11:30:00\","
    "\"station\":{\"code\":\"AT138\",\"name\":\"Athens\",\"latitude\":38.0,\"longitude\":23.5}}]\n";

}  // namespace quorvex::sky::fixtures

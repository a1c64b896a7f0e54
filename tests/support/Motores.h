// The engines a parameterised database case runs on: false is SQLite, true PostgreSQL (skipped
// unless KR_PG_HOST is set). Suites name their cases after the engine:
//   INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Bool(), testdb::NombreMotor);
#pragma once
#include <gtest/gtest.h>
#include <string>

namespace testdb {

// The name a case on each engine ends with.
inline std::string NombreMotor(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "PostgreSQL" : "SQLite";
}

}  // namespace testdb

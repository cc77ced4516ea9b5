#pragma once
// The JSON line a headless autopilot drive prints, as the binary tests read it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Value.h"

namespace kovalane::testing {

/// The first JSON line of a run's output, parsed; fails the test when there is none.
inline kv::Value DriveReport(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] != '{') continue;
        std::string error;
        kv::Value v = kv::Value::ParseJson(line, &error);
        EXPECT_TRUE(error.empty()) << error << "\n" << line;
        return v;
    }
    ADD_FAILURE() << "no JSON line in:\n" << out;
    return kv::Value::MakeObject();
}

/// A number of the report; fails the test (and gives -1) when it is not one.
inline double ReportNumber(const kv::Value& report, const char* key) {
    const kv::Value* v = report.Find(key);
    EXPECT_TRUE(v && v->IsNumber()) << key;
    return v && v->IsNumber() ? v->AsDouble() : -1;
}

}  // namespace kovalane::testing

// Checks on the bytes a program sent to its terminal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace plv::test {

// Succeeds when both sequences were sent and the last `later` follows the
// last `earlier`. A bare comparison of two rfind results would pass when
// `later` is missing, since npos is the largest value.
inline ::testing::AssertionResult last_sent_after(const std::string& out, std::string_view later,
                                                  std::string_view earlier) {
    const auto l = out.rfind(later);
    const auto e = out.rfind(earlier);
    if (l == std::string::npos) return ::testing::AssertionFailure() << "never sent: " << ::testing::PrintToString(std::string(later));
    if (e == std::string::npos) return ::testing::AssertionFailure() << "never sent: " << ::testing::PrintToString(std::string(earlier));
    if (l < e) return ::testing::AssertionFailure() << ::testing::PrintToString(std::string(earlier)) << " was sent again after the last "
                                                    << ::testing::PrintToString(std::string(later));
    return ::testing::AssertionSuccess();
}

}  // namespace plv::test

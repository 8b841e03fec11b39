// The index seal is SipHash-2-4: checked against the algorithm's published
// test vectors (key 00..0f, messages 00..n-1), so a mistake in it cannot hide
// behind indexes that the same mistake both writes and reads.

#include <gtest/gtest.h>

#include <string>

#include "store/sigsdb_index_seal.h"

namespace tessivo::test {
namespace {

TEST(IndexSeal, IsSipHash24) {
  const UserHashKey key{0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull};
  std::string message;
  for (int i = 0; i < 15; ++i) message.push_back(static_cast<char>(i));
  EXPECT_EQ(SipHash24(key, ""), 0x726fdb47dd0e0e31ull);
  EXPECT_EQ(SipHash24(key, message.substr(0, 1)), 0x74f839c593dc67fdull);
  EXPECT_EQ(SipHash24(key, message.substr(0, 8)), 0x93f5f5799a932462ull);
  EXPECT_EQ(SipHash24(key, message), 0xa129ca6149be45e5ull);
}

}  // namespace
}  // namespace tessivo::test
